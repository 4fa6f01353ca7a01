#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "ads/dummy/DummyPages.h"
#include "ads/dummy/LoadAdPrompt.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "game/kit/EGamePhase.h"
#include "game/screens/HeroUIModule.h"
#include "game/screens/LevelSuccessUI.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/MenuUIHero.h"
#include "game/screens/RandomItemReward.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"

namespace app {

namespace {

// Preference rank of a button by its object's name; kAdvancingButtons.size() when it does not advance.
size_t Rank(const eng::ui::Button& button) {
    const auto& names = Autopilot::kAdvancingButtons;
    return static_cast<size_t>(std::find(names.begin(), names.end(), button.name()) - names.begin());
}

bool IsUpgradeButton(const eng::ui::Button& button) {
    const auto& names = Autopilot::kUpgradeButtons;
    return std::find(names.begin(), names.end(), button.name()) != names.end();
}

// The price a buy button shows, as a player reads it; negative when it shows none.
int ShownPrice(const eng::ui::Button& button) {
    const eng::ui::Label* label = button.gameObject()->GetComponentInChildren<eng::ui::Label>();
    if (!label) return -1;
    const std::string& text = label->text();
    int price = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    return error == std::errc() && end == text.data() + text.size() ? price : -1;
}

// Whether the widget around `button` shows its max label: a player does not pay for what is maxed.
bool ShowsMax(const eng::ui::Button& button) {
    const eng::Transform* widget = button.transform()->parent();
    if (!widget) return false;
    for (const eng::Transform* child : widget->children()) {
        const eng::GameObject* object = child->gameObject();
        const eng::ui::Label* label = object->GetComponent<eng::ui::Label>();
        if (label && object->activeInHierarchy() && label->text() == "MAX") return true;
    }
    return false;
}

bool IsMenuPlayButton(const eng::ui::Button& button) {
    const game::MainMenuUI* menu = game::MainMenuUI::Current();
    return menu && menu->refs.startButton.Get() == &button;
}

bool Shown(const eng::GameObject* object) { return object && object->activeInHierarchy(); }

// A hero card as a player sees it: a silhouette for a locked hero, the lock icon for one not owned.
bool ShowsSilhouette(const game::HeroUIModule& card) {
    const game::MenuUIHero* picture = card.refs.activeHero.Get();
    return picture && picture->IsLocked();
}

bool ShowsLock(const game::HeroUIModule& card) { return Shown(card.refs.lockImage.Get()); }

game::HeroUIModule* CardAt(const eng::ui::ScrollSnap& snap, int index) {
    const eng::ui::RectTransform* item = snap.items[static_cast<size_t>(index)].Get();
    return item ? item->gameObject()->GetComponent<game::HeroUIModule>() : nullptr;
}

// The gem balance the top bar shows; negative when none is in view.
int ShownBalance(const std::vector<eng::ui::Label*>& labels) {
    for (const eng::ui::Label* label : labels) {
        if (label->name() != "PowerText" || !label->gameObject()->activeInHierarchy()) continue;
        const std::string& text = label->text();
        int balance = -1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), balance);
        if (error == std::errc() && end == text.data() + text.size()) return balance;
    }
    return -1;
}

}  // namespace

Autopilot::Autopilot(int32_t seed) : rhythm_(seed) { seen_.reserve(16); }

void Autopilot::Step(eng::World& world) {
    world_ = &world;
    sight_.LookAroundOnce(world);
    // A dummy ad's page is answered first: it is the full-screen ad that covers the game.
    if (AnswerDummyAd(world)) return;
    // A full-screen ad covers the game: nothing under it can be pressed or steered until it ends.
    if (Perception::FullScreenAdShown(world)) return;
    if (AnswerHoldingPopup(world)) return;
    if (CloseNewItemScreen(world)) return;
    if (AnswerBoostedStart(world)) return;
    // The menu's own errands first (missions, then the shop), each holding the menu's buttons while it runs.
    if (!VisitCity(world) && !ClaimMissions(world) && !VisitShop(world) && !RunMenuErrands(world)) {
        ChooseHero(world);
        PressAdvancingButton(world);
    }
    // After the look that pressing took: its buttons are this frame's, and the hold applies from the next press.
    WatchLevelSuccess(world);
    WatchVideos(world);
    WatchKeysVideo(world);
    AnswerWordReward(world);
    AnswerOffer(world);
    BuyUpgrade(world);
    steering_.Step(world, sight_, rhythm_);
}

namespace {

// A control of the word hunt's reward screen, answered by `AnswerWordReward` rather than as a plain offer.
bool IsWordRewardControl(const eng::ui::Button& b) {
    const eng::Transform* parent = b.transform()->parent();
    return parent && parent->gameObject()->name() == "WordHuntRewardScreen";
}

// A control that grows in when its screen opens is seen once it has some size.
bool GrownIn(const eng::ui::Button& b) { return b.transform()->lossyScale().x > 0.05f; }

}  // namespace

bool Autopilot::ReadyAfter(double since) const { return rhythm_.Ready(since, Now()); }

eng::WaitUntil Autopilot::ReactionAfter(double since) {
    return eng::WaitUntil([this, since] { return ReadyAfter(since); });
}

void Autopilot::Press(eng::ui::Button* button) {
    world_->MainQueue().Post([target = eng::Handle<eng::ui::Button>(button)] {
        if (eng::ui::Button* b = target.Get()) b->Click();
    });
    rhythm_.Tapped(Now());
}

bool Autopilot::VisitShop(eng::World& world) {
    const game::GameManager* flow = world.FindObjectOfType<game::GameManager>();
    if (!flow || flow->GetState() != game::EGamePhase::Menu) {
        // The next menu is a new visit.
        shopVisit_.Stop();
        shopVisitDone_ = false;
        return false;
    }
    if (shopVisitDone_) return false;
    sight_.ListButtons(world);
    if (shopVisit_.Running()) {
        shopVisit_.Resume(world);
        return shopVisitHolds_;
    }
    eng::ui::Button* open = sight_.ShownButton("ItemShopButton");
    if (!open) return false;
    // The badge on the shop button tells of gems to claim; a shop not yet seen in this run is looked into.
    bool badge = false;
    const eng::Transform* t = open->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (const eng::GameObject* c = t->GetChild(i)->gameObject();
            c->name() == "DailyRotationNotif" && c->activeSelf())
            badge = true;
    if (shopLooked_ && !badge) {
        shopVisitDone_ = true;
        return false;
    }
    shopVisitHolds_ = true;
    shopVisit_.Start(world, ShopVisitRoutine());
    return true;
}

eng::Coroutine Autopilot::ShopVisitRoutine() {
    double since = Now();
    co_yield eng::WaitUntil([this, since] { return !sight_.ShownButton("ItemShopButton") || ReadyAfter(since); });
    eng::ui::Button* open = sight_.ShownButton("ItemShopButton");
    if (!open) {
        // The button went before the press: no visit this time.
        shopVisitDone_ = true;
        shopVisitHolds_ = false;
        co_return;
    }
    Press(open);
    shopLooked_ = true;
    since = Now();
    co_yield ReactionAfter(since);
    if (eng::ui::Button* free = sight_.ShownButton("FreeGemsButton")) {
        Press(free);
        since = Now();
        co_yield ReactionAfter(since);
    }
    if (eng::ui::Button* back = sight_.ShownButton("BackButton")) Press(back);
    shopVisitDone_ = true;
}

void Autopilot::AnswerOffer(eng::World& world) {
    // The buttons of the look `PressAdvancingButton` just took.
    eng::ui::Button* decline = nullptr;
    for (eng::ui::Button* b : sight_.Buttons())
        if (b->CanClick() && b->name() == "NoThanksButton" && !IsWordRewardControl(*b)) decline = b;
    if (!decline) {
        offer_ = {};
        offerAnswer_.Stop();
        return;
    }
    if (offer_.Get() != decline) {
        // A new offer: read it, and make up one's mind about it once.
        offer_ = decline;
        offerAnswer_.Start(world, OfferRoutine());
    } else {
        offerAnswer_.Resume(world);
    }
}

eng::Coroutine Autopilot::OfferRoutine() {
    const bool taken = rhythm_.Chance(kAcceptOfferChance);
    bool answered = false;
    for (;;) {
        const double since = Now();
        // The answer is a tap like any other: a reaction time after the look, a tap interval after the last tap.
        co_yield ReactionAfter(since);
        eng::ui::Button* decline = offer_.Get();
        eng::ui::Button* choice = decline;
        if (taken && !answered) {
            // The offer's other button, beside the decline.
            const eng::Transform* panel = decline->transform()->parent();
            for (eng::ui::Button* b : sight_.Buttons())
                if (b != decline && b->CanClick() && b->transform()->parent() == panel) choice = b;
        }
        // A video that does not come leaves the offer up: declined after another look.
        answered = true;
        Press(choice);
    }
}

void Autopilot::WatchLevelSuccess(eng::World& world) {
    const double now = world.Time().unscaledTime;
    const game::LevelSuccessUI* screen = world.FindObjectOfType<game::LevelSuccessUI>();
    const game::GameManager* flow = world.FindObjectOfType<game::GameManager>();
    // Only the success screen's own phase has a reward to read; the bonus offer that may follow has its own.
    if (!screen || !flow || flow->GetState() != game::EGamePhase::LevelSuccess) {
        heldContinue_ = {};
        wheelButton_ = {};
        wheelAnswer_.Stop();
        wheelAnswered_ = false;
        return;
    }
    const auto shown = [](const eng::Handle<eng::GameObject>& panel) {
        const eng::GameObject* object = panel.Get();
        return object && object->activeInHierarchy();
    };
    const game::RandomItemReward* item = screen->randomItem.Get();
    const bool itemOffer = item && shown(item->panel);
    const bool wheel = shown(screen->wheelMultyUI) || shown(screen->wheelMultyAndHeroPercentUI);
    const bool panel = wheel || itemOffer || shown(screen->noMultyUI);
    // The wheel's video button, as the player sees it in the panel.
    eng::ui::Button* spin = nullptr;
    if (wheel)
        for (eng::ui::Button* b : sight_.Buttons())
            if (b->CanClick() && b->name().starts_with("MultiplyButton")) spin = b;
    if (spin && wheelButton_.Get() != spin && !wheelAnswered_) {
        wheelButton_ = spin;
        wheelAnswer_.Start(world, WheelRoutine());
    } else if (spin && !wheelAnswered_) {
        wheelAnswer_.Resume(world);
    }
    const bool waiting = !panel || itemOffer || (spin && !wheelAnswered_) || now + 1e-9 < continueFrom_;
    heldContinue_ = waiting ? screen->continueButton : eng::Handle<eng::ui::Button>{};
}

eng::Coroutine Autopilot::WheelRoutine() {
    const double since = Now();
    // Looked at a reaction time, and answered a tap interval after the last tap.
    co_yield ReactionAfter(since);
    wheelAnswered_ = true;
    if (rhythm_.Chance(kSpinWheelChance)) Press(wheelButton_.Get());
    // Whatever came of it, the screen is read again before the continue.
    continueFrom_ = Now() + kReactionSeconds;
}

void Autopilot::WatchVideos(eng::World& world) {
    const game::AdManager* ads = world.FindObjectOfType<game::AdManager>();
    videoReady_ = ads && ads->IsRVReady();

    eng::ui::Button* revive = sight_.ShownButton("ReviveButton");
    if (!revive) {
        reviveOffer_ = {};
        reviveAnswer_.Stop();
        heldForVideo_ = {};
    } else if (reviveOffer_.Get() != revive) {
        reviveOffer_ = revive;
        reviveAnswer_.Start(world, ReviveRoutine());
    } else {
        reviveAnswer_.Resume(world);
    }

    if (!sight_.ShownButton("NoAdsCloseButton")) {
        noAdsAnswer_.Stop();
        noAdsInView_ = false;
        return;
    }
    if (!noAdsInView_) {
        noAdsInView_ = true;
        noAdsAnswer_.Start(world, NoAdsRoutine());
    } else {
        noAdsAnswer_.Resume(world);
    }
}

eng::Coroutine Autopilot::ReviveRoutine() {
    // Without a video there is nothing to decide, and the generator is left as it was.
    const bool taken = videoReady_ && rhythm_.Chance(kReviveChance);
    heldForVideo_ =
        taken ? eng::Handle<eng::ui::Button>(sight_.ShownButton("RestartButton")) : eng::Handle<eng::ui::Button>{};
    if (!taken) co_return;
    double since = Now();
    bool answered = false;
    for (;;) {
        co_yield ReactionAfter(since);
        if (!answered && videoReady_) {
            Press(reviveOffer_.Get());
            answered = true;
            since = Now();
        } else {
            // A video that did not come: the loss is taken after another look.
            heldForVideo_ = {};
        }
    }
}

eng::Coroutine Autopilot::NoAdsRoutine() {
    bool watch = videoReady_ && rhythm_.Chance(kNoAdsVideoChance);
    for (;;) {
        const double since = Now();
        co_yield ReactionAfter(since);
        eng::ui::Button* video = sight_.ShownButton("NoAds24HButton");
        Press(watch && videoReady_ && video ? video : sight_.ShownButton("NoAdsCloseButton"));
        // One video a look at most; the panel is closed at the next look.
        watch = false;
    }
}

bool Autopilot::ClaimMissions(eng::World& world) {
    const game::GameManager* flow = world.FindObjectOfType<game::GameManager>();
    if (!flow || flow->GetState() != game::EGamePhase::Menu) {
        missions_.Stop();
        missionsOpened_ = false;
        return false;
    }
    sight_.ListButtons(world);
    eng::ui::Button* open = nullptr;
    eng::ui::Button* close = nullptr;
    eng::ui::Button* claim = nullptr;
    bool prize = false;
    for (eng::ui::Button* b : sight_.Buttons()) {
        if (!b->CanClick()) continue;
        const std::string& name = b->name();
        if (name == "MissionsButton") {
            for (const eng::Transform* child : b->transform()->children())
                // The badge of either menu variant ("MissionsNotifMenu" under the reworked menu).
                if (child->gameObject()->name().starts_with("MissionsNotif") && child->gameObject()->activeSelf())
                    open = b;
        } else if (name == "CloseMissionsButton") {
            close = b;
        } else if (name == "MissionClaimButton" && !claim) {
            claim = b;
        } else if (name == "ClaimChristmasMissionButton" && !claim) {
            // The seasonal card's claim, lit once its presents are all collected.
            for (const eng::Transform* child : b->transform()->children())
                if (child->gameObject()->name() == "ChristmasMissionNotif" && child->gameObject()->activeSelf())
                    claim = b;
        } else if (name == "NoThanksButton" && b->transform()->parent() &&
                   b->transform()->parent()->gameObject()->name() == "PopupMissionComplete") {
            prize = true;
        }
    }
    if (!close && (!open || missionsOpened_)) {
        missions_.Stop();
        return false;
    }
    // Busy with the missions: what the menu shows afterwards is read afresh.
    seen_.clear();
    if (prize) return true;  // the final prize is an offer, answered as one
    missionsChoice_ = close ? (claim ? claim : close) : open;
    missionsOpen_ = open;
    if (!missions_.Running())
        missions_.Start(world, MissionsRoutine());
    else
        missions_.Resume(world);
    return true;
}

eng::Coroutine Autopilot::MissionsRoutine() {
    for (;;) {
        // The panel changes after each press: the next look takes a reaction time again.
        const double since = Now();
        co_yield ReactionAfter(since);
        if (missionsChoice_ == missionsOpen_) missionsOpened_ = true;
        Press(missionsChoice_);
    }
}

void Autopilot::ChooseHero(eng::World& world) {
    const game::GameManager* flow = world.FindObjectOfType<game::GameManager>();
    game::MainMenuUI* menu = game::MainMenuUI::Current();
    eng::ui::ScrollSnap* snap = menu ? menu->refs.scrollSnap.Get() : nullptr;
    const bool inMenu = flow && flow->GetState() == game::EGamePhase::Menu && snap && snap->isActiveAndEnabled() &&
                        snap->ItemCount() > 0;
    if (!inMenu) {
        // The next visit looks at the gallery afresh.
        heroChoice_.Stop();
        heroGivenUp_ = false;
        choosingHero_ = false;
        return;
    }
    // What the gallery shows at this look, read before the routine goes on: the menu's play waits on it.
    gallery_.snap = snap;
    gallery_.selected = snap->SelectedItemIndex();
    gallery_.card = CardAt(*snap, gallery_.selected);
    // The newest hero shown unlocked, or after giving it up the nearest owned one at or before the selection.
    gallery_.goal = 0;
    if (!heroGivenUp_) {
        for (int i = 0; i < snap->ItemCount(); ++i)
            if (const game::HeroUIModule* c = CardAt(*snap, i); c && !ShowsSilhouette(*c)) gallery_.goal = i;
    } else {
        for (int i = gallery_.selected; i >= 0; --i)
            if (const game::HeroUIModule* c = CardAt(*snap, i); c && !ShowsSilhouette(*c) && !ShowsLock(*c)) {
                gallery_.goal = i;
                break;
            }
    }
    game::HeroUIModule* card = gallery_.card;
    gallery_.claim = card ? card->refs.unlockButton.Get() : nullptr;
    gallery_.claimShown = gallery_.claim && gallery_.claim->CanClick();
    const bool videoOnly = card && card->refs.videoButton.Get() && card->refs.videoButton->CanClick();
    choosingHero_ = gallery_.selected != gallery_.goal || gallery_.claimShown || (videoOnly && !heroGivenUp_) ||
                    (card && ShowsLock(*card));
    if (!heroChoice_.Running())
        heroChoice_.Start(world, HeroChoiceRoutine());
    else
        heroChoice_.Resume(world);
}

eng::Coroutine Autopilot::HeroChoiceRoutine() {
    const double seen = Now();
    for (;;) {
        // A person reads the menu first, then presses at a tap's pace with a moment's look between presses.
        co_yield eng::WaitUntil([this, seen] {
            return choosingHero_ && TapRhythm::Reacted(seen, Now()) && TapRhythm::Reacted(lastMenuPress_, Now()) &&
                   rhythm_.Rested(Now());
        });
        const Gallery& g = gallery_;
        eng::ui::Button* press = nullptr;
        if (g.selected == g.goal && g.claimShown) {
            const eng::ui::Label* free = g.card->refs.unlockFreeButtonText.Get();
            const bool isFree = free && free->gameObject()->activeInHierarchy();
            const int balance = ShownBalance(sight_.Labels(*world_));
            const int price = isFree ? 0 : ShownPrice(*g.claim);
            if (isFree || (price >= 0 && balance >= price))
                press = g.claim;
            else
                heroGivenUp_ = true;
        } else if (g.selected == g.goal) {
            // Only a video claims it, or it cannot be claimed here: an owned hero is played instead.
            heroGivenUp_ = true;
        } else {
            const char* swipe = g.selected < g.goal ? "NextHeroButton" : "PreviousHeroButton";
            for (const eng::Transform* child : g.snap->transform()->parent()->children())
                if (auto* b = child->gameObject()->GetComponent<eng::ui::Button>();
                    b && b->CanClick() && b->name() == swipe)
                    press = b;
        }
        if (!press) continue;
        lastMenuPress_ = Now();
        Press(press);
    }
}

void Autopilot::PressAdvancingButton(eng::World& world) {
    const double now = world.Time().unscaledTime;
    sight_.ListButtons(world);
    // The word hunt's reward screen covers the level's end: only its own answers (`AnswerWordReward`) are taps.
    if (std::any_of(sight_.Buttons().begin(), sight_.Buttons().end(),
                    [](const eng::ui::Button* b) { return b->CanClick() && IsWordRewardControl(*b); })) {
        seen_.clear();
        return;
    }

    // A button that went away (hidden, made unpressable, destroyed) is seen afresh when it comes back.
    std::erase_if(seen_, [&](const Seen& s) {
        eng::ui::Button* b = s.button.Get();
        return !b || !b->CanClick();
    });
    for (eng::ui::Button* b : sight_.Buttons()) {
        if (!b->CanClick() || Rank(*b) == kAdvancingButtons.size()) continue;
        // The menu's play waits while a hero is still being chosen.
        if (choosingHero_ && IsMenuPlayButton(*b)) continue;
        const bool known = std::any_of(seen_.begin(), seen_.end(), [&](const Seen& s) { return s.button == b; });
        if (!known) seen_.push_back({b, now});
    }

    // The most preferred button that has been in view long enough; ties go to the one seen first.
    auto choice = seen_.end();
    for (auto it = seen_.begin(); it != seen_.end(); ++it) {
        if (now - it->since + 1e-9 < kReactionSeconds || it->button == heldContinue_ || it->button == heldForVideo_ ||
            it->button == heldForKeys_)
            continue;
        // The menu's play waits while the no-ads panel is over it.
        if (noAdsInView_ && IsMenuPlayButton(*it->button.Get())) continue;
        if (choice == seen_.end() || Rank(*it->button.Get()) < Rank(*choice->button.Get())) choice = it;
    }
    // A tap interval after the last tap at the soonest; the button stays seen meanwhile.
    if (choice == seen_.end() || !rhythm_.Rested(now)) return;
    // The tap lands in the next frame, as the platform delivers a touch; the button may have gone by then.
    Press(choice->button.Get());
    // A press changes the screen: whatever is shown afterwards is read afresh, a reaction time again.
    seen_.clear();
}

void Autopilot::BuyUpgrade(eng::World& world) {
    const game::GameManager* flow = world.FindObjectOfType<game::GameManager>();
    const game::Player* runner = world.FindObjectOfType<game::Player>();
    const game::PlayerInput* input = runner ? runner->refs.playerInput.Get() : nullptr;
    if (!flow || flow->GetState() != game::EGamePhase::Gameplay || !input || !runner->IsInitialized() ||
        !input->waitForTap) {
        // The next level's panel is looked at afresh.
        upgradeLook_.Stop();
        upgradesWeighed_ = false;
        return;
    }
    if (upgradesWeighed_ || !input->IsEnabled) return;
    if (!upgradeLook_.Running())
        upgradeLook_.Start(world, UpgradeRoutine());
    else
        upgradeLook_.Resume(world);
}

eng::Coroutine Autopilot::UpgradeRoutine() {
    const double since = Now();
    co_yield ReactionAfter(since);
    // One look decides: what is on sale now, or nothing this level.
    upgradesWeighed_ = true;
    eng::ui::Button* cheapest = nullptr;
    int cheapestPrice = 0;
    for (eng::ui::Button* b : sight_.Buttons()) {
        if (!b->CanClick() || !IsUpgradeButton(*b) || ShowsMax(*b)) continue;
        const int price = ShownPrice(*b);
        if (price < 0 || (cheapest && price >= cheapestPrice)) continue;
        cheapest = b;
        cheapestPrice = price;
    }
    // The press is a tap: the level's first tap keeps a person's interval after it.
    if (cheapest) Press(cheapest);
}

bool Autopilot::AnswerDummyAd(eng::World& world) {
    ads::dummy::DummyAdScreen& screen = world.Service<ads::dummy::DummyAdScreen>();
    ads::dummy::DummyFullScreenAd* page = screen.TopPage();
    ads::dummy::LoadAdPromptContainer* container = page ? nullptr : screen.PromptContainer();
    ads::dummy::AdLoadPrompt* prompt = container ? container->RunningPrompt() : nullptr;
    const void* inView = page ? static_cast<const void*>(page) : static_cast<const void*>(prompt);
    dummyPage_ = page;
    dummyContainer_ = container;
    dummyPrompt_ = prompt;
    if (!inView) {
        dummyRead_.Stop();
        dummySeen_ = nullptr;
        return false;
    }
    if (inView != dummySeen_) {
        dummySeen_ = inView;
        dummyRead_.Start(world, DummyAdRoutine());
    } else {
        dummyRead_.Resume(world);
    }
    // A full-screen page covers the game; a prompt leaves it in play.
    return page != nullptr;
}

eng::Coroutine Autopilot::DummyAdRoutine() {
    // Read once: the same page or prompt is not pressed again before it goes.
    const double pressAt = Now() + rhythm_.Draw(kDummyReadMin, kDummyReadMax);
    co_yield eng::WaitUntil([this, pressAt] { return Now() >= pressAt && rhythm_.Rested(Now()); });
    rhythm_.Tapped(Now());
    if (ads::dummy::DummyFullScreenAd* page = dummyPage_) {
        const bool rewarded = page->Format() == ads::dummy::kRewardedFormat;
        world_->MainQueue().Post([target = eng::Handle<ads::dummy::DummyFullScreenAd>(page), rewarded] {
            if (ads::dummy::DummyFullScreenAd* p = target.Get())
                p->Press(rewarded ? "grant-reward-button" : "close-button");
        });
    } else {
        world_->MainQueue().Post(
            [target = eng::Handle<ads::dummy::LoadAdPromptContainer>(dummyContainer_), prompt = dummyPrompt_] {
                ads::dummy::LoadAdPromptContainer* c = target.Get();
                if (!c) return;
                for (const auto& p : c->Prompts())
                    if (p.get() == prompt) p->Press("skip-button");
            });
    }
}

void Autopilot::WatchKeysVideo(eng::World& world) {
    sight_.ListButtons(world);
    eng::ui::Button* keys = sight_.ShownButton("Get3KeysButton");
    if (!keys) {
        keysOffer_ = {};
        keysAnswer_.Stop();
        heldForKeys_ = {};
        return;
    }
    const game::AdManager* ads = world.FindObjectOfType<game::AdManager>();
    keysVideoReady_ = ads && ads->IsRVReady();
    const bool fresh = keysOffer_.Get() != keys;
    if (fresh) {
        keysOffer_ = keys;
        keysPressed_ = false;
    }
    heldForKeys_ = keysVideoReady_ && !keysPressed_ ? eng::Handle<eng::ui::Button>(sight_.ShownButton("ContinueButton"))
                                                    : eng::Handle<eng::ui::Button>{};
    if (fresh)
        keysAnswer_.Start(world, KeysVideoRoutine());
    else
        keysAnswer_.Resume(world);
}

eng::Coroutine Autopilot::KeysVideoRoutine() {
    const double since = Now();
    co_yield eng::WaitUntil([this, since] { return keysVideoReady_ && ReadyAfter(since); });
    Press(keysOffer_.Get());
    keysPressed_ = true;
}

void Autopilot::AnswerWordReward(eng::World& world) {
    wordClaim_ = wordVideo_ = wordLoseIt_ = nullptr;
    for (eng::ui::Button* b : sight_.Buttons()) {
        if (!b->CanClick() || !IsWordRewardControl(*b) || !GrownIn(*b)) continue;
        if (b->name() == "ClaimButton") wordClaim_ = b;
        if (b->name() == "WordHuntClaimRvButton") wordVideo_ = b;
        if (b->name() == "NoThanksButton") wordLoseIt_ = b;
    }
    if (!wordClaim_ && !wordVideo_ && !wordLoseIt_) {
        wordReward_.Stop();
        wordRewardVideoTried_ = false;
        return;
    }
    if (!wordReward_.Running())
        wordReward_.Start(world, WordRewardRoutine());
    else
        wordReward_.Resume(world);
}

eng::ui::Button* Autopilot::WordRewardChoice(bool& watch) const {
    const game::AdManager* ads = world_->FindObjectOfType<game::AdManager>();
    // One video a screen: one that does not come loses the reward at the next look.
    watch = !wordClaim_ && wordVideo_ && !wordRewardVideoTried_ && ads && ads->IsRVReady();
    return wordClaim_ ? wordClaim_ : (watch ? wordVideo_ : wordLoseIt_);
}

eng::Coroutine Autopilot::WordRewardRoutine() {
    double since = Now();
    // Each look weighs the answer again: what is shown, and whether a video is ready.
    for (bool first = true;; first = false) {
        if (!first) co_yield nullptr;
        bool watch = false;
        eng::ui::Button* choice = WordRewardChoice(watch);
        // The answer wanted has not come in yet: the reaction starts when it does.
        if (!choice) {
            since = Now();
            continue;
        }
        if (!ReadyAfter(since)) continue;
        wordRewardVideoTried_ = wordRewardVideoTried_ || watch;
        Press(choice);
        // A video that does not come leaves the screen up: looked at again a reaction time later.
        since = Now();
    }
}

}  // namespace app
