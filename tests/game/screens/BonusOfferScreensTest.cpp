/*
 * Drives the level progress bar, the bonus level offer, the bonus result and the word hunt reward
 * screen, and checks what they show and which game phase follows. Remote switches and saved values
 * are set before the scene starts, because the screens are built and filled from there on.
 * ReachTheOffer starts the scene and walks it through a won level to the offer; helpers then find
 * objects by name, press buttons and read the recorded phases and analytics. Time moves on when a
 * test runs the world, so delays are checked just before and just after they are due. Two tests,
 * for the body part figure and the word hunt screen, build a small scene of their own instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "eng/scene/Facades.h"
#include "eng/testing/TestWorld.h"
#include "eng/ui/Widgets.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/BonusLevelsUnlockManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/PlayerModelSwitcher.h"
#include "game/gameplay/PremadeBonusModelSwitcher.h"
#include "game/screens/BonusLevelSelectUI.h"
#include "game/screens/BonusLevelSelectUIContainer.h"
#include "game/screens/BonusLevelSelectUIStyler.h"
#include "game/screens/CrossFadeUI.h"
#include "game/screens/LevelProgressUI.h"
#include "game/screens/UIBodyPartEnabler.h"
#include "game/screens/UIManager.h"
#include "game/screens/WordHuntRewardScreenUI.h"
#include "game/screens/WorldIndicator.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::EGamePhase;

// An empty handle reads as inactive, so a node without an optional part passes the same checks as
// a node whose part is switched off.
bool ActiveSelf(const eng::Handle<eng::GameObject>& object) { return object.Get() && object->activeSelf(); }

// ---------------------------------------------------------------- the top bar

struct LevelProgressUITopBar : support::GameSceneTest {
    // Looks the bar up on each call and dereferences it without a check, so it needs a started
    // scene.
    game::LevelProgressUI& Bar() { return *game::UIManager::Instance()->CurrentLevelProgress(); }
};

// Where a node stands relative to the current level: before it, on it or after it.
enum class NodeState { Done, Current, ToCome };

TEST_F(LevelProgressUITopBar, AtLevelIndexSevenTheFiveNodesShowSixToTenAroundTheCurrentOne) {
    Start();
    // The index counts from zero, so index 7 is level 8. The nodes show blocks of five levels: 7 /
    // 5 = 1 makes the block begin at index 5, and 7 % 5 = 2 makes the third node the current one.
    Levels().SetCurrentLevelIndex(7);

    Bar().UpdateUI();

    EXPECT_EQ(Bar().currentLevelText->text(), "LEVEL 8");
    ASSERT_EQ(Bar().indicators.size(), 5u);
    const NodeState expected[] = {NodeState::Done, NodeState::Done, NodeState::Current, NodeState::ToCome,
                                  NodeState::ToCome};
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE("node " + std::to_string(k));
        const game::WorldIndicator& node = *Bar().indicators[k].Get();
        const NodeState state = expected[k];
        EXPECT_EQ(node.levelText->text(), std::to_string(6 + k));
        EXPECT_EQ(ActiveSelf(node.lockedLevelBackground), state == NodeState::ToCome);
        EXPECT_EQ(ActiveSelf(node.lockedLevelLine), state == NodeState::ToCome);
        // The current node leaves the locked bonus icon as its last state had it.
        if (state != NodeState::Current) {
            EXPECT_EQ(ActiveSelf(node.lockedBonusLevelIcon), state == NodeState::ToCome);
        }
        // The current-level background and line are expected on nodes still to come as well; of
        // the three current-level parts, only the arrow singles out the current node.
        EXPECT_EQ(ActiveSelf(node.currentLevelBackground), state != NodeState::Done);
        EXPECT_EQ(ActiveSelf(node.currentLevelLine), state != NodeState::Done);
        EXPECT_EQ(ActiveSelf(node.currentLevelArrow), state == NodeState::Current);
        // HasBonusLevel takes the zero-based index, so node k asks for 5 + k while its label reads
        // 6 + k.
        EXPECT_EQ(ActiveSelf(node.isBonusLevelIcon), Levels().HasBonusLevel(static_cast<int>(5 + k)));
    }
    // The catalogue offers a bonus level after every fourth level: the eighth level's node is marked.
    EXPECT_TRUE(ActiveSelf(Bar().indicators[2]->isBonusLevelIcon));
    // Node 1 is level 7, one before the bonus, which shows that the icon is chosen per node and
    // not switched on for the whole row.
    EXPECT_FALSE(ActiveSelf(Bar().indicators[1]->isBonusLevelIcon));
}

TEST_F(LevelProgressUITopBar, TheReworkedBarColoursDoneNodesAndANodeWithoutCurrentBackgroundKeepsTheLockedOne) {
    Remote().Booleans.AddOrSet("DEFAULT_MENU_REWORK", true);
    Start();
    game::WorldIndicator& current = *Bar().indicators[0].Get();
    // Emptying the handle stands for a node that was built without a current-level background.
    current.currentLevelBackground = {};
    Levels().SetCurrentLevelIndex(5);  // node 0 is current, the rest to come

    Bar().UpdateUI();

    EXPECT_EQ(Bar().currentLevelText->text(), "LEVEL 6");
    // The first test expects the locked background off on the current node. Here it stays on,
    // since switching it off would leave this node with no background.
    EXPECT_TRUE(ActiveSelf(current.lockedLevelBackground));
    EXPECT_FALSE(ActiveSelf(current.lockedLevelLine));
    EXPECT_EQ(current.levelText->color, eng::Color::White());
    Levels().SetCurrentLevelIndex(9);  // nodes 0 to 3 done, node 4 current
    Bar().UpdateUI();
    // Node 3 was still to come at index 5 and is done at index 9, so the second update has to
    // recolour a label that the first one already handled.
    EXPECT_EQ(Bar().indicators[3]->levelText->color, Bar().indicators[3]->levelCompletedColor);
    EXPECT_EQ(Bar().indicators[4]->levelText->color, eng::Color::White());
}

TEST_F(LevelProgressUITopBar, ABarWithoutNodesOnlyWritesItsLevelNumber) {
    Start();
    game::LevelProgressUI& bar = Bar();
    // Emptying the list covers only half of the case: nodes left in the hierarchy could still be
    // picked up from there, so they are destroyed as well, at once and before UpdateUI runs.
    bar.indicators.clear();
    // Nothing among the bar's children either.
    for (game::WorldIndicator* node : bar.gameObject()->GetComponentsInChildren<game::WorldIndicator>(true))
        eng::Objects::DestroyImmediate(node->gameObject());
    Levels().SetCurrentLevelIndex(30);

    bar.UpdateUI();

    EXPECT_EQ(bar.currentLevelText->text(), "LEVEL 31");
    EXPECT_TRUE(bar.indicators.empty());
}

// ---------------------------------------------------------------- the bonus offer and its result

struct BonusOfferScreens : support::GameSceneTest {
    /// Wins a level that offers a bonus level (of `character`) and continues to the offer.
    void ReachTheOffer(game::BonusCharacters character = game::BonusCharacters::Velvra) {
        Start();
        Flow().TapCallback();
        // The bonus level and its hero are put in place after play has begun and before the win,
        // so that the level which ends here is one with something to offer.
        Levels().currentBonusLevel = game::BonusLevelData{};
        Levels().currentBonusCharacter = character;
        Levels().OnLevelEnded(true);
        // This second tap leaves the success screen; without a planted bonus level it would have
        // no offer to lead to.
        Flow().TapCallback();
        // A fatal assertion needs a void function and ends only this helper, so a calling test
        // goes on after a failure here.
        ASSERT_EQ(Flow().GetState(), EGamePhase::BonusStageSelect);
    }
    // Picks the offer by the same switch that a test sets through the remote values, so the
    // reference is the variant in use. Take it after the start, when the container and the switch
    // exist.
    game::BonusLevelSelectUI& Offer() {
        game::BonusLevelSelectUIContainer& container = *game::BonusLevelSelectUIContainer::Instance();
        return game::ABManager::Instance()->BonusLevelAfterEveryBossLevel()
                   ? *container.bonusLevelAfterEveryBossLevelUI.Get()
                   : *container.defaultUI.Get();
    }
    game::BonusLevelSelectUIStyler& Styler() { return *Offer().bonusScreenAssets.Get(); }
    // Find skips inactive objects, so null means either hidden or absent. A check that something
    // is not shown therefore holds only if the name is spelt as in the scene.
    bool Shown(const char* name) const { return world.Find(name) != nullptr; }
    // False means that the button is hidden or refused the click. An object found under the name
    // must carry a Button, because the component is used without a check.
    bool Press(const char* name) {
        eng::GameObject* object = world.Find(name);
        return object && object->GetComponent<eng::ui::Button>()->Click();
    }
    // Counts over the whole trace of the test so far, not since a mark.
    int Suggestions(const char* placement) {
        int count = 0;
        for (const auto& record : world.Trace().OfKind("analytics"))
            if (record["event"] == "rewarded_ad_suggested" && record["placement_name"] == placement) ++count;
        return count;
    }
};

/// What the offer shows for a "BONUS_LEVEL_TYPE", and which play button for the unlock switches.
struct OfferLookCase {
    const char* name;
    int type;
    // The first goes in as a remote switch, the second as a saved value from earlier play.
    bool afterEveryBoss, unlocked;
    bool free;  // the free play button rather than the video one
    // The three model objects expected in the scene. All are false for type 2, which shows a
    // picture instead.
    bool turntable, female, male;
};

// The first three rows vary the type with both switches off. The last three cover the play button:
// it is free only when the switch and the unlock are both on, so a row with just one of them still
// expects the video button.
const OfferLookCase kOfferLooks[] = {
    {"HeroOfTheLevel", 0, false, false, false, true, true, false},
    {"CompositeFigure", 1, false, false, false, true, false, true},
    {"PremadeHero", 2, false, false, false, false, false, false},
    {"LockedAfterEveryBoss", 2, true, false, false, false, false, false},
    {"UnlockedAfterEveryBoss", 2, true, true, true, false, false, false},
    {"UnlockedWithoutTheSwitch", 0, false, true, false, true, true, false},
};

struct BonusOfferLook : BonusOfferScreens, ::testing::WithParamInterface<OfferLookCase> {};

TEST_P(BonusOfferLook, TheTypeChoosesTheFigureAndTheUnlockThePlayButton) {
    const OfferLookCase& c = GetParam();
    Remote().Ints.AddOrSet("BONUS_LEVEL_TYPE", c.type);
    Remote().Booleans.AddOrSet("BONUS_LEVEL_AFTER_EVERY_BOSS_LEVEL", c.afterEveryBoss);
    // Written before the scene starts, as an earlier session would have left it, so that the
    // unlock is already in place when the offer chooses its button.
    world.Prefs().SetInt(game::BonusLevelsUnlockManager::ARE_BONUS_LEVELS_UNLOCKED_KEY, c.unlocked ? 1 : 0);
    game::PlayerModelSwitcher::Instance();  // the switcher exists before the offer reads it
    ReachTheOffer(game::BonusCharacters::Velvra);

    EXPECT_TRUE(Offer().IsOpen());
    EXPECT_EQ(Shown("PlayBonusLevelButton"), c.free);
    EXPECT_EQ(Shown("PlayBonusLevelRVButton"), !c.free);
    EXPECT_EQ(Shown("BonusLevelModel"), c.turntable);
    EXPECT_EQ(Shown("OfferFemaleModel"), c.female);
    EXPECT_EQ(Shown("OfferMaleModel"), c.male);
    if (c.type == 0) {
        // The level's bonus hero alone.
        EXPECT_TRUE(Shown("OfferBonusHeroVelvra"));
        for (const char* other :
             {"OfferBonusHeroNyxie", "OfferBonusHeroJestra", "OfferBonusHeroAurelle", "OfferBonusHeroValka"})
            EXPECT_FALSE(Shown(other)) << other;
    }
    if (c.type == 2) {
        // The picture of the premade hero the runner shows next.
        const int next = game::PlayerModelSwitcher::Instance()->zorvak->CurrentModelActive();
        // Each of the three pictures is compared with next, so a picture left on from another hero
        // fails as surely as a missing one. This relies on next being 0, 1 or 2.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ActiveSelf(Offer().premadeHeroImage[static_cast<size_t>(i)]), i == next) << i;
    }
    // The won level's continue gives way to the offer, whose video is suggested once although the flow opens it
    // twice.
    EXPECT_FALSE(Shown("ContinueButton"));
    EXPECT_EQ(Suggestions("PlayBonusLevel"), 1);
}

// The row's name becomes part of the test name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, BonusOfferLook, ::testing::ValuesIn(kOfferLooks),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BonusOfferScreens, TheCloseButtonComesAfterTheRevealTimeAndDeclinesTheBonusLevelForTheNextMenu) {
    ReachTheOffer();
    const float revealSeconds = 2.5f;  // newHeroUnlockScreenTime of the designer's configuration
    // Brackets the reveal: at 2.45 s the button must still be hidden, at 2.55 s it must be there.
    // The constant above has to match the configuration, or both checks shift.
    world.Run(revealSeconds - 0.05f);
    EXPECT_FALSE(Shown("NoThanksButton"));
    world.Run(0.1f);
    ASSERT_TRUE(Shown("NoThanksButton"));
    const int levelIndex = Levels().CurrentLevelIndex();
    // Remembers how many phases were recorded before the press, so that PhasesSince returns only
    // those that the press causes.
    const size_t mark = Phases().size();

    EXPECT_TRUE(Press("NoThanksButton"));
    // Once: the button goes with the offer, and a second press finds nothing.
    EXPECT_FALSE(Press("NoThanksButton"));
    EXPECT_FALSE(Shown("BonusLevelSelectUI"));
    EXPECT_TRUE(game::UIManager::Instance()->refs.crossFadeUI->IsHidden());
    // Declining hides the offer at once but changes the phase a second later: still the offer
    // phase at 0.95 s, the menu by 1.05 s.
    world.Run(0.95f);
    EXPECT_EQ(Flow().GetState(), EGamePhase::BonusStageSelect);
    world.Run(0.1f);

    // No interstitial is due on the first levels: straight to the next level's menu, without the bonus level.
    EXPECT_EQ(PhasesSince(mark), (std::vector<std::string>{"Menu"}));
    EXPECT_FALSE(Levels().isInBonusLevel);
    EXPECT_FALSE(Levels().LevelInstance->HasBonusLevel());
    // The index was read after the win, so equality shows that declining a bonus level does not
    // move the player on by a further level.
    EXPECT_EQ(Levels().CurrentLevelIndex(), levelIndex);
    EXPECT_FALSE(Shown("LevelSuccessUI"));
}

TEST_F(BonusOfferScreens, AWatchedVideoUnlocksTheBonusLevelsAndPlaysTheOfferedOneASecondLater) {
    ReachTheOffer();
    game::AdManager& ads = *game::AdManager::Instance();
    // Without a video the button does nothing.
    EXPECT_TRUE(Press("PlayBonusLevelRVButton"));
    // The press itself succeeds even with no video to show, so the offer staying open is what
    // tells that nothing happened.
    EXPECT_TRUE(Shown("BonusLevelSelectUI"));
    // From here on the fake bridge has a video to show.
    support::FakeAds(ads)->rewarded = true;
    EXPECT_TRUE(Press("PlayBonusLevelRVButton"));
    // A closed video grants nothing; the offer stays.
    ads.ReportRewardedVideoResult(false);
    EXPECT_TRUE(Shown("BonusLevelSelectUI"));
    EXPECT_FALSE(game::BonusLevelsUnlockManager::Instance()->AreBonusLevelsUnlocked());
    // The closed video ended the earlier request, so a new press is needed before a result can
    // count for this offer.
    EXPECT_TRUE(Press("PlayBonusLevelRVButton"));
    const size_t mark = Phases().size();

    ads.ReportRewardedVideoResult(true);
    // Another placement's later video is not taken for this one.
    ads.ReportRewardedVideoResult(true);

    // The unlock and the hidden screens are immediate; only the change to gameplay waits for the
    // second checked below.
    EXPECT_TRUE(game::BonusLevelsUnlockManager::Instance()->AreBonusLevelsUnlocked());
    EXPECT_FALSE(Shown("BonusLevelSelectUI"));
    EXPECT_FALSE(Shown("LevelSuccessUI"));
    world.Run(0.95f);
    EXPECT_TRUE(PhasesSince(mark).empty());
    world.Run(0.1f);
    // Exactly one entry: the second successful report above must not start the bonus level again.
    EXPECT_EQ(PhasesSince(mark), (std::vector<std::string>{"Gameplay"}));
    EXPECT_TRUE(Levels().isInBonusLevel);
}

TEST_F(BonusOfferScreens, TheCompositeFigureChangesEverySecondOnceItShowsAndStopsWithTheOffer) {
    // Type 1 is the composite figure, as in the table of looks.
    Remote().Ints.AddOrSet("BONUS_LEVEL_TYPE", 1);
    Start();
    game::BonusLevelSelectUI& offer = Offer();
    game::BonusLevelSelectUIStyler& styler = Styler();
    // Labels a visible part with its hero's position followed by the part's name, so a Head from
    // hero 3 reads "3Head" and differs from the same part of another hero.
    auto shownParts = [&] {
        std::vector<std::string> shown;
        for (size_t d = 0; d < styler.zorvakHero.size(); ++d)
            for (const eng::Handle<eng::GameObject>& part : styler.zorvakHero[d]->bodyParts)
                if (part->activeSelf()) shown.push_back(std::to_string(d) + part->name());
        return shown;
    };

    // The figure is asked for before the offer's content shows: at the first opening it stands still.
    offer.EnableBonusModel(true);
    ASSERT_GE(styler.zorvakHero.size(), static_cast<size_t>(game::BonusLevelSelectUIStyler::kFigureChoices));
    EXPECT_FALSE(styler.maleModelAnimationRoutine);
    EXPECT_TRUE(shownParts().empty());
    // Asked again while shown (as the flow does), it starts: one part of each kind, from 13 heroes.
    offer.EnableBonusModel(true);
    EXPECT_TRUE(styler.maleModelAnimationRoutine);
    const std::vector<std::string> first = shownParts();
    EXPECT_EQ(first.size(), 6u);
    std::vector<std::vector<std::string>> rounds{first};
    for (int i = 0; i < 5; ++i) {
        // One second is one change interval, so the five runs collect five further figures. The
        // size check shows that old parts are switched off as new ones come on; otherwise the
        // count would climb above six.
        world.Run(1.0f);
        rounds.push_back(shownParts());
        EXPECT_EQ(rounds.back().size(), 6u);
    }
    // A round may repeat an earlier figure, so the test asks only that at least one of the five
    // later rounds differs from the first.
    EXPECT_TRUE(std::any_of(rounds.begin() + 1, rounds.end(), [&](const auto& r) { return r != first; }));

    // Both the routine and the parts are checked, because a routine left running would switch
    // parts on again after they were hidden.
    offer.EnableBonusModel(false);
    EXPECT_FALSE(styler.maleModelAnimationRoutine);
    EXPECT_TRUE(shownParts().empty());
}

TEST(UIBodyPartEnablerParts, InitTakesThePartsInBodyPartOrderAndLeavesMissingOnesEmpty) {
    eng::testing::World world;
    const int figureScene = world.RegisterScene("Figure", [](eng::Scene& scene) {
        auto* figure = scene.CreateObject("Figure")->AddComponent<game::UIBodyPartEnabler>();
        // Init takes the list by position, so the fourth entry answers to BodyPart::Torso. The
        // list ends there, which leaves RLeg with no part.
        for (const char* name : {"Head", "LArm", "RArm", "Torso"}) {
            eng::GameObject* part = scene.CreateObject(name, figure->transform());
            // Parts begin inactive so that Find sees one only after ActivateBodyPart has switched
            // it on.
            part->SetActive(false);
            figure->bodyParts.emplace_back(part);
        }
    });
    world.LoadSceneNow(figureScene);
    game::UIBodyPartEnabler& figure = *world.FindObjectOfType<game::UIBodyPartEnabler>(true);
    figure.ActivateBodyPart(game::BodyPart::Head, true);
    EXPECT_EQ(world.Find("Head"), nullptr);  // nothing before Init

    figure.Init();
    figure.ActivateBodyPart(game::BodyPart::Torso, true);
    figure.ActivateBodyPart(game::BodyPart::RLeg, true);  // none given: nothing

    EXPECT_NE(world.Find("Torso"), nullptr);
    // The Head request made before Init was dropped, not kept and carried out later.
    EXPECT_EQ(world.Find("Head"), nullptr);
    figure.ActivateBodyPart(game::BodyPart::Torso, false);
    EXPECT_EQ(world.Find("Torso"), nullptr);
}

/// The bonus result's continue waits 0.05 s of game time per whole ten gems of the bonus level.
struct ResultCase {
    int gems;
    int framesOfWait;  // at 60 frames a second; 0: at once
};

// Only whole tens count: 95 gems hold nine, 9 * 0.05 s = 0.45 s, which is 27 frames at 60 a
// second. The pair 9 and 10 marks the edge between no wait and the first 3 frames.
const ResultCase kResults[] = {{0, 0}, {9, 0}, {10, 3}, {95, 27}, {100, 30}};

struct BonusLevelSuccessUIDelay : BonusOfferScreens, ::testing::WithParamInterface<ResultCase> {};

TEST_P(BonusLevelSuccessUIDelay, TheContinueWaitsForTheGemsAndClearsThem) {
    const ResultCase& c = GetParam();
    ReachTheOffer();
    Flow().TapCallback();  // the bonus level
    game::PlayerCurrency& wallet = *game::PlayerCurrency::Instance();
    // Set after the bonus level has begun and before the success phase, whose screen reads the
    // amount for its label.
    wallet.collectedCurrentLevel = c.gems;
    Flow().ChangeState(EGamePhase::BonusStageSuccess);  // the chest fight's end
    EXPECT_EQ(world.Find("AmountEarned")->GetComponent<eng::ui::Label>()->text(), std::to_string(c.gems));
    const size_t mark = Phases().size();

    ASSERT_TRUE(Press("ContinueButton"));

    EXPECT_FALSE(Shown("BonusLevelSuccessUI"));
    EXPECT_EQ(wallet.collectedCurrentLevel, 0);
    // With a wait, the fade must be hidden while the gems count. Without one the flow has already
    // moved on inside the press, so the fade's state is left unchecked.
    EXPECT_TRUE(game::UIManager::Instance()->refs.crossFadeUI->IsHidden() || c.framesOfWait == 0);
    if (c.framesOfWait > 0) {
        // Runs to one frame before the wait ends, then two frames further, which leaves one frame
        // of tolerance. For 10 gems that is nothing after 2 frames and the menu after 4.
        world.Run(static_cast<float>(c.framesOfWait - 1) * support::kFrame);
        EXPECT_TRUE(PhasesSince(mark).empty());
        world.Run(2 * support::kFrame);
    }
    // For 0 and 9 gems no time has run since the press, so the menu must have been entered within
    // the click itself.
    EXPECT_EQ(PhasesSince(mark), (std::vector<std::string>{"Menu"}));
    EXPECT_FALSE(Levels().isInBonusLevel);
}

INSTANTIATE_TEST_SUITE_P(Table, BonusLevelSuccessUIDelay, ::testing::ValuesIn(kResults),
                         [](const auto& param) { return std::to_string(param.param.gems) + "Gems"; });

// ---------------------------------------------------------------- the word hunt's reward screen

TEST(WordHuntRewardScreenUILabels, TheWordAndAGemRewardShowAndOtherRewardsLeaveTheRewardLabelEmpty) {
    eng::testing::World world;
    const int huntScene = world.RegisterScene("WordHunt", [](eng::Scene& scene) {
        eng::GameObject* object = scene.CreateObject("WordHuntRewardScreen");
        auto* screen = object->AddComponent<game::WordHuntRewardScreenUI>();
        screen->wordLabel = scene.CreateObject("WordLabel", object->transform())->AddComponent<eng::ui::Label>();
        screen->rewardLabel = scene.CreateObject("RewardLabel", object->transform())->AddComponent<eng::ui::Label>();
        for (const char* name : {"ClaimButton", "ClaimRvButton", "ClaimExtraRvButton"}) {
            eng::GameObject* button = scene.CreateObject(name, object->transform());
            // Ties the buttons to the screen's fields by name, as the scene's own wiring would.
            if (std::string(name) == "ClaimButton") screen->claimButton = button;
            if (std::string(name) == "ClaimRvButton") screen->claimRvButton = button;
            if (std::string(name) == "ClaimExtraRvButton") screen->claimExtraRvButton = button;
        }
        // The screen begins inactive so that the test can see Init switch it on. This is also why
        // the lookup below asks for inactive objects too.
        object->SetActive(false);
    });
    world.LoadSceneNow(huntScene);
    game::WordHuntRewardScreenUI& screen = *world.FindObjectOfType<game::WordHuntRewardScreenUI>(true);
    auto gems = std::make_shared<game::WordHuntRewardGems>();
    gems->amount = 25;

    // The first flag puts the video claim button in place of the plain one; the second, false
    // here, leaves the extra video button hidden.
    screen.Init(
        "QUORL", gems, nullptr, true, false, [] {}, [] {}, [] {});

    EXPECT_TRUE(screen.IsInitialized());
    EXPECT_TRUE(screen.gameObject()->activeSelf());
    EXPECT_EQ(screen.wordLabel->text(), "QUORL");
    EXPECT_EQ(screen.rewardLabel->text(), "x25");
    EXPECT_EQ(world.Find("ClaimButton"), nullptr);
    EXPECT_NE(world.Find("ClaimRvButton"), nullptr);
    EXPECT_EQ(world.Find("ClaimExtraRvButton"), nullptr);

    // A second Init on the same screen must overwrite what the first left: both flags are swapped,
    // so the three buttons change over, and the old "x25" has to go because this reward is not
    // gems. The callbacks may be empty because no button is pressed.
    screen.Init("RUNNER", std::make_shared<game::BaseWordHuntRewardData>(), gems, false, true, {}, {}, {});

    EXPECT_EQ(screen.wordLabel->text(), "RUNNER");
    EXPECT_EQ(screen.rewardLabel->text(), "");
    EXPECT_NE(world.Find("ClaimButton"), nullptr);
    EXPECT_EQ(world.Find("ClaimRvButton"), nullptr);
    EXPECT_NE(world.Find("ClaimExtraRvButton"), nullptr);
}

}  // namespace
}  // namespace gametest
