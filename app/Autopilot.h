#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/autopilot/Errand.h"
#include "app/autopilot/Perception.h"
#include "app/autopilot/Steering.h"
#include "app/autopilot/TapRhythm.h"
#include "eng/World.h"
#include "eng/routine/Coroutine.h"
#include "eng/ui/Widgets.h"

namespace eng::ui {
class ScrollSnap;
}  // namespace eng::ui
namespace ads::dummy {
class AdLoadPrompt;
class DummyFullScreenAd;
class LoadAdPromptContainer;
}  // namespace ads::dummy
namespace game {
class Building;
class HeroUIModule;
class CityBuilderManager;
class PlayerCityBuilder;
}  // namespace game

namespace app {

/// Plays as a person would, reading the scene as a player reads the screen: it sees the buttons that are
/// shown and pressable and, after a human reaction time, presses the one that moves the game on.
/// It draws nothing from the game's random generator, so a seed gives the same run with or without it.
class Autopilot {
public:
    /// Names of the objects of the buttons that move the game on, the preferred first.
    static constexpr std::array<std::string_view, 7> kAdvancingButtons = {
        "PlayButton",    "ContinueButton", "TapToContinueButton", "NextButton",
        "RestartButton", "ClaimButton",    "OpenBoxButton"};
    /// The buy-for-gems buttons of the pre-level panel's upgrades: before a level's first tap a saving player buys
    /// the cheapest one shown (shown only while affordable), never more than one a level and never by video.
    static constexpr std::array<std::string_view, 3> kUpgradeButtons = {"UpgradePowerButton", "UpgradeWallsButton",
                                                                        "UpgradePassiveGemsButton"};
    /// The tap rhythm's times (app/autopilot/TapRhythm.h), named here for the autopilot's users.
    static constexpr double kReactionSeconds = TapRhythm::kReactionSeconds;
    static constexpr double kMinTapSeconds = TapRhythm::kMinTapSeconds;
    static constexpr double kTapReactionMin = TapRhythm::kTapReactionMin;
    static constexpr double kTapReactionMax = TapRhythm::kTapReactionMax;
    static constexpr double kTapJitterSeconds = TapRhythm::kTapJitterSeconds;
    static constexpr double kChargeTapSeconds = TapRhythm::kChargeTapSeconds;
    static constexpr double kFightTapSeconds = TapRhythm::kFightTapSeconds;
    static constexpr double kMachineTapSeconds = TapRhythm::kMachineTapSeconds;
    /// How often the autopilot takes a rewarded offer it is shown rather than declining it.
    static constexpr float kAcceptOfferChance = 0.5f;
    /// How often it tries the level-success screen's reward wheel when the wheel is offered.
    static constexpr float kSpinWheelChance = 0.5f;
    /// How often it watches the revive video after a loss, when one is ready.
    static constexpr float kReviveChance = 0.6f;
    /// How often it watches a video of the no-ads panel when the panel shows and a video is ready.
    static constexpr float kNoAdsVideoChance = 0.5f;
    /// The steering's tuning (app/autopilot/Steering.h), named here for the autopilot's users.
    static constexpr double kSightReactionMin = Steering::kSightReactionMin;
    static constexpr double kSightReactionMax = Steering::kSightReactionMax;
    static constexpr float kLookAhead = Steering::kLookAhead;
    static constexpr float kMaxFingerSpeed = Finger::kMaxFingerSpeed;
    static constexpr float kFingerAcceleration = Finger::kFingerAcceleration;
    static constexpr float kPlannedSidewaysSpeed = Steering::kPlannedSidewaysSpeed;
    static constexpr float kDragMisjudgement = Finger::kDragMisjudgement;
    static constexpr float kAimError = Steering::kAimError;
    static constexpr double kReplaceMin = Finger::kReplaceMin;
    static constexpr double kReplaceMax = Finger::kReplaceMax;
    static constexpr float kGemWorth = Steering::kGemWorth;
    static constexpr float kKeyWorth = Steering::kKeyWorth;
    static constexpr float kLetterWorth = Steering::kLetterWorth;
    static constexpr double kReplanMin = Steering::kReplanMin;
    static constexpr double kReplanMax = Steering::kReplanMax;

    /// `seed` (the run's) seeds the autopilot's own generator, which times its taps and answers its offers.
    explicit Autopilot(int32_t seed = 0);

    /// Looks at the frame that just ended and acts in the next one.
    void Step(eng::World& world);

private:
    struct Seen {
        eng::Handle<eng::ui::Button> button;
        double since = 0;  // unscaled time it was first seen pressable
    };
    // The world of the look under way, and its unscaled time: what the errands' routines read.
    eng::World* world_ = nullptr;
    double Now() const { return world_->Time().unscaledTime; }
    /// Whether a reaction time has gone by since `since` and a tap interval since the last tap.
    bool ReadyAfter(double since) const;
    /// A routine's wait for that.
    eng::WaitUntil ReactionAfter(double since);
    /// A press of `button` in the next frame (as the platform delivers a touch), a tap now.
    void Press(eng::ui::Button* button);
    /// The most preferred advancing button shown, a reaction time after it came into view.
    void PressAdvancingButton(eng::World& world);
    /// While a level waits for its first tap: after a look at the pre-level panel, the cheapest upgrade on sale
    /// for gems, once; the first tap then follows no sooner than a tap interval.
    void BuyUpgrade(eng::World& world);
    /// A rewarded offer with a "NoThanksButton" beside its video button: taken or declined, after a look at it.
    void AnswerOffer(eng::World& world);
    /// The level-end screens: the success screen's continue waits until its reward panel has been seen (and
    /// answered: the wheel sometimes tried, an item offer taken or declined), as a player reads the screen first.
    void WatchLevelSuccess(eng::World& world);
    /// The videos a player takes only when one is ready (`AdManager::IsRVReady`), deciding by its own draw a
    /// reaction time after the offer shows: the revive after a loss (the restart waits meanwhile) and the no-ads
    /// panel's video (the panel is then closed). Nothing is drawn while no video is ready.
    void WatchVideos(eng::World& world);
    /// The word hunt's reward screen: a reaction time after it shows, claims the reward with the plain claim when
    /// shown, else by video when one is ready, else loses it.
    void AnswerWordReward(eng::World& world);
    /// The treasure hunt's "Get3KeysButton": out of keys with a box still closed, takes the video when one is ready
    /// (continue waits meanwhile), a reaction time after the offer shows; a video that does not come lets continue
    /// go on.
    void WatchKeysVideo(eng::World& world);
    /// In the menu, while its missions badge is lit: opens the missions panel once, claims each finished mission a
    /// look apart, then closes it. True while it has the missions in hand, so nothing else is pressed meanwhile.
    bool ClaimMissions(eng::World& world);
    /// A dummy ad's test page or load prompt: after reading it, ends a rewarded page with its reward, closes an
    /// interstitial one, and lets a load prompt succeed. True while a full-screen page covers the game.
    bool AnswerDummyAd(eng::World& world);
    /// In the menu, at most once a visit: when the menu's "ItemShopButton" shows and the shop was not looked at in
    /// this run or its daily badge shows, opens the shop, claims the free gems when their button can be pressed, and
    /// goes back, a reaction time before each press. True while the visit keeps the menu's buttons waiting.
    bool VisitShop(eng::World& world);
    /// In the main menu: swipes the gallery to the newest hero it shows unlocked, claims that hero when the claim
    /// is free or the shown price affordable, and falls back to the nearest owned hero otherwise. While it has
    /// something to do there, the menu's play button waits.
    void ChooseHero(eng::World& world);
    /// The city: takes the proposal, walks the avatar with the joystick into the building it can build or
    /// upgrade (the tutorial's first; then the one with the least left to pay), knocking out a villain shown near
    /// its way, stays while it pays, and leaves by the leave control once nothing more can be paid. True while
    /// the city holds the other buttons.
    bool VisitCity(eng::World& world);
    std::vector<Seen> seen_;
    // The parts: what it sees, its hand's pace and generator, and the runner's steering with its finger.
    Perception sight_;
    TapRhythm rhythm_;
    Steering steering_;
    // The look at the panel of the level waiting for its first tap, and whether its upgrades were weighed.
    Errand upgradeLook_;
    bool upgradesWeighed_ = false;
    eng::Coroutine UpgradeRoutine();
    // The success screen's continue while it waits; the wheel in view, its answer, and whether it was answered.
    eng::Handle<eng::ui::Button> heldContinue_;
    eng::Handle<eng::ui::Button> wheelButton_;
    Errand wheelAnswer_;
    bool wheelAnswered_ = false;
    eng::Coroutine WheelRoutine();
    double continueFrom_ = 0;
    // The missions in hand (a reaction time before each press), and whether the panel was opened in this visit of
    // the menu.
    Errand missions_;
    bool missionsOpened_ = false;
    // What the missions errand presses at this look, and the panel's open button shown.
    eng::ui::Button* missionsChoice_ = nullptr;
    eng::ui::Button* missionsOpen_ = nullptr;
    eng::Coroutine MissionsRoutine();
    // The menu visit: the hero choice (a reaction time after the gallery showed), when the last press there came,
    // whether the newest hero was given up (not affordable) for this visit, and whether the menu still wants a
    // press before play.
    Errand heroChoice_;
    eng::Coroutine HeroChoiceRoutine();
    // The gallery as this look shows it: the selected card, the goal, and its claim button.
    struct Gallery {
        eng::ui::ScrollSnap* snap = nullptr;
        game::HeroUIModule* card = nullptr;
        int selected = 0;
        int goal = 0;
        eng::ui::Button* claim = nullptr;
        bool claimShown = false;
    };
    Gallery gallery_;
    double lastMenuPress_ = -1e9;
    bool heroGivenUp_ = false;
    bool choosingHero_ = false;
    // The offer in view (its decline button), and its answer: decided once, pressed after a look at it.
    eng::Handle<eng::ui::Button> offer_;
    Errand offerAnswer_;
    eng::Coroutine OfferRoutine();
    // The revive offer in view, its answer (taken or not, pressed once), and the restart held meanwhile.
    eng::Handle<eng::ui::Button> reviveOffer_;
    Errand reviveAnswer_;
    eng::Coroutine ReviveRoutine();
    // Whether a video is ready at this look.
    bool videoReady_ = false;
    eng::Handle<eng::ui::Button> heldForVideo_;
    // The word hunt's reward screen in view, answered, and whether its video was tried.
    Errand wordReward_;
    bool wordRewardVideoTried_ = false;
    // The screen's controls shown at this look.
    eng::ui::Button* wordClaim_ = nullptr;
    eng::ui::Button* wordVideo_ = nullptr;
    eng::ui::Button* wordLoseIt_ = nullptr;
    eng::Coroutine WordRewardRoutine();
    /// The answer wanted at this look (`watch`: by video), or null when it has not come in yet.
    eng::ui::Button* WordRewardChoice(bool& watch) const;
    // The treasure hunt's keys offer in view, its answer, whether it was pressed, and the continue held meanwhile.
    eng::Handle<eng::ui::Button> keysOffer_;
    Errand keysAnswer_;
    bool keysVideoReady_ = false;  // a video is ready at this look
    bool keysPressed_ = false;
    eng::Coroutine KeysVideoRoutine();
    eng::Handle<eng::ui::Button> heldForKeys_;
    // The no-ads panel: whether it is in view (the menu's play waits meanwhile), and its answer.
    bool noAdsInView_ = false;
    Errand noAdsAnswer_;
    eng::Coroutine NoAdsRoutine();
    // The shop visit of this menu, whether it holds the menu's buttons at this look, whether it is over for this
    // menu, and whether the shop was looked at in this run.
    Errand shopVisit_;
    bool shopVisitHolds_ = false;
    bool shopVisitDone_ = false;
    bool shopLooked_ = false;
    eng::Coroutine ShopVisitRoutine();
    // The city: the proposal's answer and the visit (a look every 0.2-0.3 s), whether it walks, the stock shown at
    // the last look and since when it has not moved while standing in a building, and the villains already gone for.
    Errand cityGo_;
    Errand cityVisit_;
    const game::CityBuilderManager* city_ = nullptr;       // the city of this look
    const game::PlayerCityBuilder* cityAvatar_ = nullptr;  // and its avatar
    eng::Coroutine CityProposalRoutine();
    eng::Coroutine CityVisitRoutine();
    /// One look at the city: where to go, and the stick pushed that way. True when it pressed leave.
    bool CityLook(eng::World& world, const game::CityBuilderManager& city, const game::PlayerCityBuilder& avatar,
                  double now);
    bool cityWalking_ = false;
    std::string cityStock_;
    double cityStockSince_ = 0;
    std::vector<eng::Handle<eng::GameObject>> cityVillainsGoneFor_;
    std::vector<game::Building*> cityBuildings_;
    // The menu's calendar errands (app/AutopilotMetaErrands.cpp): the daily rewards' panel, then the idle room. They
    // hold the menu's other buttons while they run.
    bool RunMenuErrands(eng::World& world);
    bool DailyRewardsErrand(eng::World& world, double now);
    bool IdleRoomErrand(eng::World& world, double now);
    bool ChristmasLevelErrand(eng::World& world, double now);
    // A press of `button` in the next frame, a reaction time after `since` and a tap interval after the last tap;
    // false while it must still wait.
    bool PressWhenReacted(eng::World& world, eng::ui::Button* button, double since, double now);
    /// The menu shows this long before a player opens the daily rewards itself (the panel may show by itself).
    static constexpr double kDailyRewardsLookSeconds = 1.5;
    /// How often a menu visit looks into the idle room once its button shows (the first visit always does).
    static constexpr float kIdleRoomVisitChance = 0.3f;
    double errandMenuSince_ = -1;  // since when the menu is in view (negative: not in the menu)
    double errandSince_ = 0;       // since when the errand's current step is in view
    bool dailyDone_ = false;       // the daily rewards were seen to this visit
    Errand dailyPanel_;            // the daily rewards' panel in view, answered
    Errand dailyOpen_;             // its badge lit on the menu, the panel opened
    Errand christmasPanel_;        // the seasonal level panel in view, answered
    Errand christmasOpen_;         // the seasonal button shown, the panel opened
    eng::Coroutine DailyPanelRoutine();
    eng::Coroutine DailyOpenRoutine();
    eng::Coroutine ChristmasPanelRoutine();
    eng::Coroutine ChristmasOpenRoutine();
    // The daily rewards' double offer in view (its decline button), whether its answer was drawn, and the answer.
    eng::Handle<eng::ui::Button> dailyOffer_;
    bool dailyOfferDecided_ = false;
    bool dailyOfferTaken_ = false;
    /// A routine's wait for a reaction time after the menu errands' last step and a tap interval.
    eng::WaitUntil ErrandReady();
    // The idle room's visit of this menu, whether it holds the menu at this look, and whether it is over (or not
    // wanted) for this menu.
    Errand idleVisit_;
    bool idleVisitHolds_ = false;
    bool idleVisitDone_ = false;
    eng::Coroutine IdleRoomRoutine();
    bool idleLooked_ = false;       // the idle room was looked into in this run
    bool christmasLooked_ = false;  // the seasonal level panel was looked into in this run
    // The dummy ad page or load prompt in view (only to tell a new one apart), what this look shows of it, and the
    // reading that ends in its press.
    const void* dummySeen_ = nullptr;
    ads::dummy::DummyFullScreenAd* dummyPage_ = nullptr;
    ads::dummy::LoadAdPromptContainer* dummyContainer_ = nullptr;
    ads::dummy::AdLoadPrompt* dummyPrompt_ = nullptr;
    Errand dummyRead_;
    eng::Coroutine DummyAdRoutine();
    /// Seconds a player stands in a building whose stock shows no change before giving up on it.
    static constexpr double kCityStandStillSeconds = 4.0;
    /// Unscaled seconds a player takes to read a dummy ad's page or prompt before pressing, drawn between these.
    static constexpr double kDummyReadMin = 0.8;
    static constexpr double kDummyReadMax = 1.6;

public:
    /// How many times a player presses the force-internet popup's try again in one opening before giving up.
    static constexpr int kTryAgainPresses = 5;
    /// Unscaled seconds from a holding popup's button showing to the press, drawn between these.
    static constexpr double kPopupReadMin = 0.6;
    static constexpr double kPopupReadMax = 1.2;

private:
    /// The boosted-start offer covers the menu: its video is pressed a reaction time after the offer shows once a
    /// video is ready, waited for up to `kVideoPatienceSeconds` while it loads, and the offer closed otherwise.
    /// True while the offer is up.
    bool AnswerBoostedStart(eng::World& world);
    // The offer's answer: since when it is read (its last press), and whether its video was pressed.
    Errand boostAnswer_;
    const eng::GameObject* boostPopup_ = nullptr;  // the offer of this look
    eng::ui::Button* boostVideo_ = nullptr;        // its video to press at this look
    double boostSince_ = 0;
    bool boostVideoPressed_ = false;
    eng::Coroutine BoostedStartRoutine();
    /// The offer's video button when it is to be pressed now: shown, not pressed yet, and a video ready.
    eng::ui::Button* BoostedStartVideo() const;
    /// Unscaled seconds a player waits for a loading video (or a pressed one's result) before giving up on it.
    static constexpr double kVideoPatienceSeconds = 5.0;

    /// A popup that holds the game and covers the screen (the force-internet popup, the no-connection popup):
    /// nothing behind it is pressed or steered; its try-again button is pressed a reading time after it shows,
    /// the force-internet popup's at most `kTryAgainPresses` times an opening. True while such a popup is up.
    bool AnswerHoldingPopup(eng::World& world);
    // The holding popup's button in view, the reading that ends in its press, and the presses of this opening.
    eng::Handle<eng::ui::Button> popupButton_;
    Errand popupRead_;
    int popupPresses_ = 0;
    eng::Coroutine PopupPressRoutine();

    /// The new-item screen of a granted item covers the menu (app/AutopilotItemGrant.cpp): its "CloseButton" is
    /// pressed a reading time after the screen shows, and nothing behind it meanwhile nor for a reaction time after
    /// it goes. True while it holds the other presses.
    bool CloseNewItemScreen(eng::World& world);
    Errand itemScreenRead_;                       // the reading that ends in the close press
    eng::ui::Button* itemScreenClose_ = nullptr;  // the close button of this look
    eng::Coroutine NewItemScreenRoutine();
    double itemScreenClosedAt_ = -1e9;  // when the screen was last closed
};

}  // namespace app
