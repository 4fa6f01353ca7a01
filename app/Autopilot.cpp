#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "ads/dummy/DummyPages.h"
#include "ads/dummy/LoadAdPrompt.h"
#include "eng/app/Application.h"
#include "eng/input/Input.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/BonusBodyPartSpawner.h"
#include "game/gameplay/Collectable.h"
#include "game/gameplay/InputController.h"
#include "game/gameplay/KeyCollectable.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/PunchingMachineManager.h"
#include "game/kit/EGamePhase.h"
#include "game/meta/LetterCollectable.h"
#include "game/records/GameConfiguration.h"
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

float Dot(eng::Vector3 a, eng::Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

eng::Vector3 Flat(eng::Vector3 v) {
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    return length > 1e-6f ? eng::Vector3{v.x / length, 0, v.z / length} : eng::Vector3{0, 0, 1};
}

// What the runner must not run into.
bool IsHazard(const eng::GameObject& object) {
    static const std::array<eng::Tag, 5> hazards = {eng::Tag::Of("Obstacle"), eng::Tag::Of("Laser"),
                                                    eng::Tag::Of("Rocket"), eng::Tag::Of("StartFall"),
                                                    eng::Tag::Of("Grunt")};
    return std::any_of(hazards.begin(), hazards.end(), [&](eng::Tag tag) { return object.CompareTag(tag); });
}

// A collider the runner must miss. Tags and trigger flags are given when a thing is built and kept.
bool IsHazardTrigger(const eng::Collider& collider) { return collider.isTrigger && IsHazard(*collider.gameObject()); }

// What a type lookup finds: alive, on a live object that is active.
bool Shown(const eng::Component& c) {
    const eng::GameObject* object = c.gameObject();
    return c.IsAlive() && object && object->IsAlive() && object->activeInHierarchy();
}

eng::Tag RocketTag() {
    static const eng::Tag rocket = eng::Tag::Of("Rocket");
    return rocket;
}

// A point of the screen that shows no control, for a tap that must not land on a button.
eng::Vector2 FreePoint() {
    const float width = static_cast<float>(eng::Screen::width());
    const float height = static_cast<float>(eng::Screen::height());
    for (float y : {0.35f, 0.5f, 0.25f, 0.65f})
        for (float x : {0.5f, 0.3f, 0.7f}) {
            const eng::Vector2 point{width * x, height * y};
            if (!eng::ui::IsPointOverControl(point)) return point;
        }
    return {width / 2, height / 2};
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
    return menu && menu->startButton.Get() == &button;
}

bool Shown(const eng::GameObject* object) { return object && object->activeInHierarchy(); }

// A hero card as a player sees it: a silhouette for a locked hero, the lock icon for one not owned.
bool ShowsSilhouette(const game::HeroUIModule& card) {
    const game::MenuUIHero* picture = card.activeHero.Get();
    return picture && picture->IsLocked();
}

bool ShowsLock(const game::HeroUIModule& card) { return Shown(card.lockImage.Get()); }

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

Autopilot::Autopilot(int32_t seed) : random_(seed) {
    sightings_.reserve(kSightingsKept);
    constexpr size_t kRoom = 256;
    seen_.reserve(16);
    buttons_.reserve(64);
    good_.reserve(kRoom);
    avoid_.reserve(kRoom);
    labels_.reserve(kRoom);
}

void Autopilot::Step(eng::World& world) {
    if (!lookedAround_) LookAround(world);
    // A dummy ad's page is answered first: it is the full-screen ad that covers the game.
    if (AnswerDummyAd(world)) return;
    // A full-screen ad covers the game: nothing under it can be pressed or steered until it ends.
    if (const game::AdManager* ads = world.FindObjectOfType<game::AdManager>(); ads && ads->isShowingAd) return;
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
    Steer(world);
}

namespace {

// A control of the word hunt's reward screen, answered by `AnswerWordReward` rather than as a plain offer.
bool IsWordRewardControl(const eng::ui::Button& b) {
    const eng::Transform* parent = b.transform()->parent();
    return parent && parent->gameObject()->name() == "WordHuntRewardScreen";
}

// A control that grows in when its screen opens is seen once it has some size.
bool GrownIn(const eng::ui::Button& b) { return b.transform()->lossyScale().x > 0.05f; }

eng::ui::Button* ShownButton(const std::vector<eng::ui::Button*>& buttons, std::string_view name) {
    for (eng::ui::Button* b : buttons)
        if (b->CanClick() && b->name() == name) return b;
    return nullptr;
}

void PressNext(eng::World& world, eng::ui::Button* button) {
    world.MainQueue().Post([target = eng::Handle<eng::ui::Button>(button)] {
        if (eng::ui::Button* b = target.Get()) b->Click();
    });
}

}  // namespace

bool Autopilot::VisitShop(eng::World& world) {
    const game::GameManager* flow = world.FindObjectOfType<game::GameManager>();
    if (!flow || flow->GetState() != game::EGamePhase::Menu) {
        shopVisit_ = ShopVisit::Idle;
        return false;
    }
    if (shopVisit_ == ShopVisit::Done) return false;
    const double now = world.Time().unscaledTime;
    ListButtons(world);
    const bool reacted = now - shopSince_ + 1e-9 >= kReactionSeconds && now - lastTap_ >= kMinTapSeconds;
    switch (shopVisit_) {
        case ShopVisit::Idle: {
            eng::ui::Button* open = ShownButton(buttons_, "ItemShopButton");
            if (!open) return false;
            // The badge on the shop button tells of gems to claim; a shop not yet seen in this run is looked into.
            bool badge = false;
            const eng::Transform* t = open->transform();
            for (int i = 0; i < t->childCount(); ++i)
                if (const eng::GameObject* c = t->GetChild(i)->gameObject();
                    c->name() == "DailyRotationNotif" && c->activeSelf())
                    badge = true;
            if (shopLooked_ && !badge) {
                shopVisit_ = ShopVisit::Done;
                return false;
            }
            shopVisit_ = ShopVisit::Opening;
            shopSince_ = now;
            return true;
        }
        case ShopVisit::Opening: {
            eng::ui::Button* open = ShownButton(buttons_, "ItemShopButton");
            if (!open) {
                shopVisit_ = ShopVisit::Done;
                return false;
            }
            if (!reacted) return true;
            PressNext(world, open);
            lastTap_ = now;
            shopLooked_ = true;
            shopVisit_ = ShopVisit::Looking;
            shopSince_ = now;
            return true;
        }
        case ShopVisit::Looking: {
            if (!reacted) return true;
            if (eng::ui::Button* free = ShownButton(buttons_, "FreeGemsButton")) {
                PressNext(world, free);
                lastTap_ = now;
                shopVisit_ = ShopVisit::Leaving;
                shopSince_ = now;
                return true;
            }
            [[fallthrough]];
        }
        case ShopVisit::Leaving: {
            if (!reacted) return true;
            if (eng::ui::Button* back = ShownButton(buttons_, "BackButton")) {
                PressNext(world, back);
                lastTap_ = now;
            }
            shopVisit_ = ShopVisit::Done;
            return true;
        }
        case ShopVisit::Done:
            break;
    }
    return false;
}

double Autopilot::Draw(double low, double high) { return low + (high - low) * static_cast<double>(random_.Value()); }

void Autopilot::AnswerOffer(eng::World& world) {
    const double now = world.Time().unscaledTime;
    // The buttons of the look `PressAdvancingButton` just took.
    eng::ui::Button* decline = nullptr;
    for (eng::ui::Button* b : buttons_)
        if (b->CanClick() && b->name() == "NoThanksButton" && !IsWordRewardControl(*b)) decline = b;
    if (!decline) {
        offer_ = {};
        return;
    }
    if (offer_.Get() != decline) {
        // A new offer: read it, and make up one's mind about it once.
        offer_ = decline;
        offerSince_ = now;
        offerTaken_ = random_.Value() < kAcceptOfferChance;
        offerAnswered_ = false;
    }
    if (now - offerSince_ + 1e-9 < kReactionSeconds) return;
    eng::ui::Button* choice = decline;
    if (offerTaken_ && !offerAnswered_) {
        // The offer's other button, beside the decline.
        const eng::Transform* panel = decline->transform()->parent();
        for (eng::ui::Button* b : buttons_)
            if (b != decline && b->CanClick() && b->transform()->parent() == panel) choice = b;
    }
    // A video that does not come leaves the offer up: declined after another look.
    offerAnswered_ = true;
    offerSince_ = now;
    world.MainQueue().Post([button = eng::Handle<eng::ui::Button>(choice)] {
        if (eng::ui::Button* b = button.Get()) b->Click();
    });
}

void Autopilot::WatchLevelSuccess(eng::World& world) {
    const double now = world.Time().unscaledTime;
    const game::LevelSuccessUI* screen = world.FindObjectOfType<game::LevelSuccessUI>();
    const game::GameManager* flow = world.FindObjectOfType<game::GameManager>();
    // Only the success screen's own phase has a reward to read; the bonus offer that may follow has its own.
    if (!screen || !flow || flow->GetState() != game::EGamePhase::LevelSuccess) {
        heldContinue_ = {};
        wheelButton_ = {};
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
        for (eng::ui::Button* b : buttons_)
            if (b->CanClick() && b->name().starts_with("MultiplyButton")) spin = b;
    if (spin && wheelButton_.Get() != spin && !wheelAnswered_) {
        wheelButton_ = spin;
        wheelSince_ = now;
    }
    if (spin && !wheelAnswered_ && now - wheelSince_ + 1e-9 >= kReactionSeconds) {
        wheelAnswered_ = true;
        if (random_.Value() < kSpinWheelChance) {
            world.MainQueue().Post([button = eng::Handle<eng::ui::Button>(spin)] {
                if (eng::ui::Button* b = button.Get()) b->Click();
            });
            lastTap_ = now;
        }
        // Whatever came of it, the screen is read again before the continue.
        continueFrom_ = now + kReactionSeconds;
    }
    const bool waiting = !panel || itemOffer || (spin && !wheelAnswered_) || now + 1e-9 < continueFrom_;
    heldContinue_ = waiting ? screen->continueButton : eng::Handle<eng::ui::Button>{};
}

void Autopilot::WatchVideos(eng::World& world) {
    const double now = world.Time().unscaledTime;
    const game::AdManager* ads = world.FindObjectOfType<game::AdManager>();
    const bool ready = ads && ads->IsRVReady();

    eng::ui::Button* revive = ShownButton(buttons_, "ReviveButton");
    if (!revive) {
        reviveOffer_ = {};
        heldForVideo_ = {};
    } else if (reviveOffer_.Get() != revive) {
        reviveOffer_ = revive;
        reviveSince_ = now;
        reviveAnswered_ = false;
        // Without a video there is nothing to decide, and the generator is left as it was.
        reviveTaken_ = ready && random_.Value() < kReviveChance;
        heldForVideo_ = reviveTaken_ ? eng::Handle<eng::ui::Button>(ShownButton(buttons_, "RestartButton"))
                                     : eng::Handle<eng::ui::Button>{};
    }
    if (revive && reviveTaken_ && now - reviveSince_ + 1e-9 >= kReactionSeconds && now - lastTap_ >= kMinTapSeconds) {
        if (!reviveAnswered_ && ready) {
            PressNext(world, revive);
            lastTap_ = now;
            reviveAnswered_ = true;
            reviveSince_ = now;
        } else {
            // A video that did not come: the loss is taken after another look.
            heldForVideo_ = {};
        }
    }

    eng::ui::Button* close = ShownButton(buttons_, "NoAdsCloseButton");
    if (!close) {
        noAdsSince_ = -1;
        return;
    }
    if (noAdsSince_ < 0) {
        noAdsSince_ = now;
        noAdsWatch_ = ready && random_.Value() < kNoAdsVideoChance;
    }
    if (now - noAdsSince_ + 1e-9 < kReactionSeconds || now - lastTap_ < kMinTapSeconds) return;
    eng::ui::Button* video = ShownButton(buttons_, "NoAds24HButton");
    PressNext(world, noAdsWatch_ && ready && video ? video : close);
    // One video a look at most; the panel is closed at the next look.
    noAdsWatch_ = false;
    noAdsSince_ = now;
    lastTap_ = now;
}

bool Autopilot::ClaimMissions(eng::World& world) {
    const double now = world.Time().unscaledTime;
    const game::GameManager* flow = world.FindObjectOfType<game::GameManager>();
    if (!flow || flow->GetState() != game::EGamePhase::Menu) {
        missionsSince_ = -1;
        missionsOpened_ = false;
        return false;
    }
    ListButtons(world);
    eng::ui::Button* open = nullptr;
    eng::ui::Button* close = nullptr;
    eng::ui::Button* claim = nullptr;
    bool prize = false;
    for (eng::ui::Button* b : buttons_) {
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
        missionsSince_ = -1;
        return false;
    }
    // Busy with the missions: what the menu shows afterwards is read afresh.
    seen_.clear();
    if (prize) return true;  // the final prize is an offer, answered as one
    if (missionsSince_ < 0) missionsSince_ = now;
    if (now - missionsSince_ + 1e-9 < kReactionSeconds || now - lastTap_ < kMinTapSeconds) return true;
    eng::ui::Button* choice = close ? (claim ? claim : close) : open;
    if (choice == open) missionsOpened_ = true;
    world.MainQueue().Post([button = eng::Handle<eng::ui::Button>(choice)] {
        if (eng::ui::Button* b = button.Get()) b->Click();
    });
    lastTap_ = now;
    // The panel changes after each press: the next look takes a reaction time again.
    missionsSince_ = now;
    return true;
}

void Autopilot::ChooseHero(eng::World& world) {
    const double now = world.Time().unscaledTime;
    const game::GameManager* flow = world.FindObjectOfType<game::GameManager>();
    game::MainMenuUI* menu = game::MainMenuUI::Current();
    eng::ui::ScrollSnap* snap = menu ? menu->scrollSnap.Get() : nullptr;
    const bool inMenu = flow && flow->GetState() == game::EGamePhase::Menu && snap && snap->isActiveAndEnabled() &&
                        snap->ItemCount() > 0;
    if (!inMenu) {
        // The next visit looks at the gallery afresh.
        menuSeenSince_ = -1;
        heroGivenUp_ = false;
        choosingHero_ = false;
        return;
    }
    if (menuSeenSince_ < 0) menuSeenSince_ = now;
    const int selected = snap->SelectedItemIndex();
    game::HeroUIModule* card = CardAt(*snap, selected);
    // The newest hero shown unlocked, or after giving it up the nearest owned one at or before the selection.
    int goal = 0;
    if (!heroGivenUp_) {
        for (int i = 0; i < snap->ItemCount(); ++i)
            if (const game::HeroUIModule* c = CardAt(*snap, i); c && !ShowsSilhouette(*c)) goal = i;
    } else {
        for (int i = selected; i >= 0; --i)
            if (const game::HeroUIModule* c = CardAt(*snap, i); c && !ShowsSilhouette(*c) && !ShowsLock(*c)) {
                goal = i;
                break;
            }
    }
    eng::ui::Button* claim = card ? card->unlockButton.Get() : nullptr;
    const bool claimShown = claim && claim->CanClick();
    const bool videoOnly = card && card->videoButton.Get() && card->videoButton->CanClick();
    choosingHero_ = selected != goal || claimShown || (videoOnly && !heroGivenUp_) || (card && ShowsLock(*card));
    if (!choosingHero_) return;
    // A person reads the menu first, then presses at a tap's pace with a moment's look between presses.
    if (now - menuSeenSince_ + 1e-9 < kReactionSeconds || now - lastMenuPress_ + 1e-9 < kReactionSeconds) return;
    eng::ui::Button* press = nullptr;
    if (selected == goal && claimShown) {
        const eng::ui::Label* free = card->unlockFreeButtonText.Get();
        const bool isFree = free && free->gameObject()->activeInHierarchy();
        world.FindObjectsOfType(labels_);
        const int balance = ShownBalance(labels_);
        const int price = isFree ? 0 : ShownPrice(*claim);
        if (isFree || (price >= 0 && balance >= price))
            press = claim;
        else
            heroGivenUp_ = true;
    } else if (selected == goal) {
        // Only a video claims it, or it cannot be claimed here: an owned hero is played instead.
        heroGivenUp_ = true;
    } else {
        const char* swipe = selected < goal ? "NextHeroButton" : "PreviousHeroButton";
        for (const eng::Transform* child : snap->transform()->parent()->children())
            if (auto* b = child->gameObject()->GetComponent<eng::ui::Button>();
                b && b->CanClick() && b->name() == swipe)
                press = b;
    }
    if (!press) return;
    lastMenuPress_ = now;
    lastTap_ = now;
    world.MainQueue().Post([button = eng::Handle<eng::ui::Button>(press)] {
        if (eng::ui::Button* b = button.Get()) b->Click();
    });
}

void Autopilot::TapFor(eng::World& world, Tapping tapping, double now) {
    if (tapping != tapping_) {
        tapping_ = tapping;
        nextTapAt_ = now + Draw(kTapReactionMin, kTapReactionMax);
    }
    if (fingerDown_) {
        Lift(world);
        return;
    }
    if (now + 1e-9 < nextTapAt_) return;
    TapOnce(world, now);
    const double usual = tapping == Tapping::Charge  ? kChargeTapSeconds
                         : tapping == Tapping::Fight ? kFightTapSeconds
                                                     : kMachineTapSeconds;
    nextTapAt_ = now + std::max(kMinTapSeconds, usual + Draw(-kTapJitterSeconds, kTapJitterSeconds));
}

// The world starts its list of a type at the type's first lookup. Asking once, at the first step, for what the
// steering reads makes those lists before any play, so the first played frames allocate nothing for them.
void Autopilot::LookAround(eng::World& world) {
    lookedAround_ = true;
    world.FindObjectOfType<game::PlayerFinishTap>();
    world.FindObjectOfType<game::GameConfiguration>();
    world.FindObjectOfType<game::LevelManager>();
    world.FindObjectOfType<game::InputController>();
    world.FindObjectOfType<game::ABManager>();
    world.FindObjectOfType<game::PunchingMachineManager>();
    pickups_.All(world);
    bonusPickups_.All(world);
    gems_.All(world);
    keys_.All(world);
    letters_.All(world);
    hazards_.All(world, IsHazardTrigger);
}

void Autopilot::ListButtons(eng::World& world) {
    const uint64_t buttons = world.TypeStamp<eng::ui::Button>();
    const uint64_t activation = world.ActivationStamp();
    if (buttonsListed_ && buttons == buttonsStamp_ && activation == buttonsActivation_) return;
    world.FindObjectsOfType(buttons_);
    buttonsListed_ = true;
    buttonsStamp_ = buttons;
    buttonsActivation_ = activation;
}

void Autopilot::PressAdvancingButton(eng::World& world) {
    const double now = world.Time().unscaledTime;
    ListButtons(world);
    // The word hunt's reward screen covers the level's end: only its own answers (`AnswerWordReward`) are taps.
    if (std::any_of(buttons_.begin(), buttons_.end(),
                    [](const eng::ui::Button* b) { return b->CanClick() && IsWordRewardControl(*b); })) {
        seen_.clear();
        return;
    }

    // A button that went away (hidden, made unpressable, destroyed) is seen afresh when it comes back.
    std::erase_if(seen_, [&](const Seen& s) {
        eng::ui::Button* b = s.button.Get();
        return !b || !b->CanClick();
    });
    for (eng::ui::Button* b : buttons_) {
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
        if (noAdsSince_ >= 0 && IsMenuPlayButton(*it->button.Get())) continue;
        if (choice == seen_.end() || Rank(*it->button.Get()) < Rank(*choice->button.Get())) choice = it;
    }
    if (choice == seen_.end()) return;
    // The tap lands in the next frame, as the platform delivers a touch; the button may have gone by then.
    world.MainQueue().Post([button = choice->button] {
        if (eng::ui::Button* b = button.Get()) b->Click();
    });
    // A press changes the screen: whatever is shown afterwards is read afresh, a reaction time again.
    seen_.clear();
}

void Autopilot::BuyUpgrade(eng::World& world) {
    const double now = world.Time().unscaledTime;
    const game::GameManager* flow = world.FindObjectOfType<game::GameManager>();
    const game::Player* runner = world.FindObjectOfType<game::Player>();
    const game::PlayerInput* input = runner ? runner->playerInput.Get() : nullptr;
    if (!flow || flow->GetState() != game::EGamePhase::Gameplay || !input || !runner->IsInitialized() ||
        !input->waitForTap) {
        // The next level's panel is looked at afresh.
        upgradesSeenSince_ = -1;
        upgradesWeighed_ = false;
        return;
    }
    if (upgradesWeighed_ || !input->IsEnabled) return;
    if (upgradesSeenSince_ < 0) upgradesSeenSince_ = now;
    if (now - upgradesSeenSince_ + 1e-9 < kReactionSeconds || now - lastTap_ < kMinTapSeconds) return;
    // One look decides: what is on sale now, or nothing this level.
    upgradesWeighed_ = true;
    eng::ui::Button* cheapest = nullptr;
    int cheapestPrice = 0;
    for (eng::ui::Button* b : buttons_) {
        if (!b->CanClick() || !IsUpgradeButton(*b) || ShowsMax(*b)) continue;
        const int price = ShownPrice(*b);
        if (price < 0 || (cheapest && price >= cheapestPrice)) continue;
        cheapest = b;
        cheapestPrice = price;
    }
    if (!cheapest) return;
    world.MainQueue().Post([button = eng::Handle<eng::ui::Button>(cheapest)] {
        if (eng::ui::Button* b = button.Get()) b->Click();
    });
    // The press is a tap: the level's first tap keeps a person's interval after it.
    lastTap_ = now;
}

void Autopilot::Lift(eng::World& world) {
    if (!fingerDown_) return;
    world.Input().TouchUp(0);
    fingerDown_ = false;
}

void Autopilot::TapOnce(eng::World& world, double now) {
    finger_ = FreePoint();
    world.Input().TouchDown(0, finger_);
    fingerDown_ = true;
    lastTap_ = now;
}

void Autopilot::Steer(eng::World& world) {
    const double now = world.Time().unscaledTime;
    const game::GameManager* flow = world.FindObjectOfType<game::GameManager>();
    game::Player* runner = world.FindObjectOfType<game::Player>();
    game::PlayerInput* input = runner ? runner->playerInput.Get() : nullptr;
    if (!flow || flow->GetState() != game::EGamePhase::Gameplay || !input || !runner->IsInitialized()) {
        // Between runs the finger rests, and the next track is looked at afresh.
        Lift(world);
        waitingSince_ = -1;
        tapping_ = Tapping::None;
        sightings_.clear();
        planned_ = false;
        return;
    }

    // The run waits for its first tap: a person looks at the level, then taps an empty part of the screen.
    if (input->waitForTap) {
        if (!input->IsEnabled) return;
        if (waitingSince_ < 0) waitingSince_ = now;
        if (fingerDown_) {
            Lift(world);
            return;
        }
        if (now - waitingSince_ + 1e-9 >= kReactionSeconds && now - lastTap_ >= kMinTapSeconds) TapOnce(world, now);
        return;
    }
    waitingSince_ = -1;

    // Finishes and fights: taps, lifting the finger in between.
    const game::PlayerFinishTap* charge = world.FindObjectOfType<game::PlayerFinishTap>();
    const game::PunchingMachineManager* machine = world.FindObjectOfType<game::PunchingMachineManager>();
    Tapping tapping = Tapping::None;
    if (charge && charge->isCharging && !input->shouldMoveSideways)
        tapping = Tapping::Charge;
    else if (runner->StateMachine().CurrentPhase() == game::EPlayerPhase::Fighting || runner->fightingMidLevelBoss)
        tapping = Tapping::Fight;
    else if (machine && machine->isPunching)
        tapping = Tapping::Machine;
    if (tapping != Tapping::None) {
        TapFor(world, tapping, now);
        return;
    }
    tapping_ = Tapping::None;

    if (!input->IsEnabled || !input->shouldMoveSideways) {
        // A corner or a stop: the finger holds still, and the eyes read the road ahead.
        SteeringDrag(world, false);
        fingerSpeed_ = 0;
        return;
    }
    const float drag = SteeringDrag(world, true);
    const float width = static_cast<float>(eng::Screen::width());
    constexpr float kMargin = 60.0f;
    if (!fingerDown_) {
        // A fresh stroke from the middle of the screen, once the lifted finger is back; its first frame drags
        // nothing.
        if (now + 1e-9 < downAgainAt_ || now - lastTap_ < kMinTapSeconds) return;
        finger_ = FreePoint();
        world.Input().TouchDown(0, finger_);
        fingerDown_ = true;
        lastTap_ = now;
        fingerSpeed_ = 0;
        strokeGain_ = 1.0f + static_cast<float>(Draw(-kDragMisjudgement, kDragMisjudgement));
        return;
    }
    // The finger cannot jump: its speed follows the wanted drag within a hand's speed and acceleration.
    const float dt = world.Time().unscaledDeltaTime;
    if (dt > 0) {
        const float wantedSpeed = std::clamp(drag * strokeGain_ / dt, -kMaxFingerSpeed, kMaxFingerSpeed);
        const float change = kFingerAcceleration * dt;
        fingerSpeed_ = std::clamp(wantedSpeed, fingerSpeed_ - change, fingerSpeed_ + change);
    }
    const float move = fingerSpeed_ * dt;
    const float x = finger_.x + move;
    const bool atEdge = x < kMargin || x > width - kMargin;
    // Lift to start over in the middle when the finger runs out of screen, or while it rests far off-centre.
    if (atEdge || (std::fabs(move) < 0.01f && std::fabs(finger_.x - width / 2) > width / 4)) {
        Lift(world);
        fingerSpeed_ = 0;
        downAgainAt_ = now + Draw(kReplaceMin, kReplaceMax);
        return;
    }
    finger_.x = x;
    world.Input().TouchMove(0, finger_);
}

namespace {

// The finger steers for the plan's lane this many rows ahead of the runner.
constexpr int kRowsAhead = 2;

}  // namespace

bool Autopilot::Noticed(eng::Object* thing, bool good, double now, float& aim) {
    const auto key = reinterpret_cast<std::uintptr_t>(thing);
    const auto it = std::find_if(sightings_.begin(), sightings_.end(),
                                 [&](const Sighting& s) { return s.key == key && s.thing.Get() == thing; });
    if (it == sightings_.end()) {
        if (sightings_.size() >= kSightingsKept) return false;  // more than a screen shows: the rest go unseen
        Sighting& seen = sightings_.emplace_back();
        seen.thing = thing;
        seen.key = key;
        seen.good = good;
        seen.actAt = now + Draw(kSightReactionMin, kSightReactionMax);
        seen.aim = static_cast<float>(Draw(-kAimError, kAimError));
        seen.inView = true;
        return false;
    }
    it->inView = true;
    if (it->good != good) {
        // A changed look is read again before it is acted on.
        it->good = good;
        it->actAt = now + Draw(kSightReactionMin, kSightReactionMax);
        it->acted = false;
    }
    aim = it->aim;
    if (now + 1e-9 < it->actAt) return false;
    if (!it->acted) {
        // Just taken in: the way ahead is weighed again at once.
        it->acted = true;
        newSight_ = true;
    }
    return true;
}

namespace {
// Wider than any road the game builds; the plan's grid stays small whatever the tuning says.
constexpr float kMaxRoadHalfWidth = 50.0f;
}  // namespace

float Autopilot::SteeringDrag(eng::World& world, bool steering) {
    const double now = world.Time().unscaledTime;
    const game::Player* runner = world.FindObjectOfType<game::Player>();
    const eng::Rigidbody* body = runner ? runner->rb.Get() : nullptr;
    if (!body) return 0;
    const eng::Vector3 position = body->position();
    const eng::Vector3 forward = Flat(runner->transform()->forward());
    const eng::Vector3 right = Flat(runner->transform()->right());
    // The road's centre line: through the last corner's end marker, or along x = 0 before the first corner.
    eng::Vector3 centre{};
    if (const eng::GameObject* limit = runner->currentLimmit.Get()) centre = limit->transform()->position();
    const auto lateral = [&](eng::Vector3 p) { return Dot(p - centre, right); };
    const auto ahead = [&](eng::Vector3 p) { return Dot(p - position, forward); };
    const float here = lateral(position);

    const game::GameConfiguration* config = world.FindObjectOfType<game::GameConfiguration>();
    // The plan's grid spans the road: a width that is no number, or none, or a huge one, would size it past memory.
    const float designed = config ? config->roadXLim : 3.2f;
    const float roadHalfWidth = std::isfinite(designed) ? std::clamp(designed, 0.5f, kMaxRoadHalfWidth) : 3.2f;
    // Everything in front within sight is noticed, the road beyond a corner too; only what stands on this
    // stretch of road is on the way.
    const auto inSight = [&](eng::Vector3 p, float d) {
        return d >= -1.0f && (p - position).Magnitude() <= kLookAhead;
    };
    const auto onRoad = [&](float d, float across, float halfWidth) {
        return d <= kLookAhead && std::fabs(across) - halfWidth <= roadHalfWidth + 0.5f;
    };

    // What lies ahead: the good pickups to take, the bad ones and the hazards to miss, each once it has been in
    // view for a reaction time.
    const game::LevelManager* levels = world.FindObjectOfType<game::LevelManager>();
    const game::Characters levelHero =
        levels && levels->currentLevelHero ? levels->currentLevelHero->hero : game::Characters::None;
    // The full hero loses nothing to a wrong part (it stays on the track) and knocks grunts over.
    const bool hero = runner->isHero;
    std::vector<Thing>& good = good_;
    std::vector<Thing>& avoid = avoid_;
    good.clear();
    avoid.clear();
    for (Sighting& s : sightings_) s.inView = false;
    float aim = 0;
    for (game::BodyPartSpawner* pickup : pickups_.All(world)) {
        if (!Shown(*pickup)) continue;
        const eng::Vector3 p = pickup->transform()->position();
        const float d = ahead(p);
        const float across = lateral(p);
        if (!inSight(p, d) || pickup->character == game::Characters::None) continue;
        const eng::GameObject* fx = pickup->goodCollectableFx.Get();
        const eng::ParticleSystem* smoke = pickup->particles.Get();
        const bool looksGood = (fx && fx->activeInHierarchy()) || (smoke && smoke->gameObject()->activeInHierarchy()) ||
                               pickup->character == levelHero;
        if (!Noticed(pickup->gameObject(), looksGood, now, aim) || !onRoad(d, across, 0.5f)) continue;
        if (looksGood)
            good.push_back({d - 0.5f, across + aim, 0.5f, d + 0.5f});
        else if (!hero)
            avoid.push_back({d - 0.5f, across, 0.5f, d + 0.5f});
    }
    for (game::BonusBodyPartSpawner* pickup : bonusPickups_.All(world)) {
        if (!Shown(*pickup)) continue;
        const eng::Vector3 p = pickup->transform()->position();
        const float d = ahead(p);
        const float across = lateral(p);
        if (!inSight(p, d) || pickup->character == game::BonusCharacters::None) continue;
        if (Noticed(pickup->gameObject(), true, now, aim) && onRoad(d, across, 0.5f))
            good.push_back({d - 0.5f, across + aim, 0.5f, d + 0.5f});
    }
    // Gems, keys and letters, as the player sees them lie: worth taking on the way.
    const auto takeOnTheWay = [&](eng::Component* pickup, float worth) {
        if (!Shown(*pickup)) return;
        const eng::Vector3 p = pickup->transform()->position();
        const float d = ahead(p);
        const float across = lateral(p);
        if (!inSight(p, d)) return;
        if (Noticed(pickup->gameObject(), true, now, aim) && onRoad(d, across, 0.3f))
            good.push_back({d - 0.3f, across + aim, 0.3f, d + 0.3f, worth});
    };
    for (game::Collectable* gem : gems_.All(world)) takeOnTheWay(gem, kGemWorth);
    for (game::KeyCollectable* key : keys_.All(world)) takeOnTheWay(key, kKeyWorth);
    for (game::LetterCollectable* letter : letters_.All(world)) takeOnTheWay(letter, kLetterWorth);
    for (eng::Collider* collider : hazards_.All(world, IsHazardTrigger)) {
        if (!Shown(*collider) || !collider->enabled()) continue;
        const eng::Bounds box = collider->bounds();
        const float halfAhead = std::fabs(forward.x) * box.extents.x + std::fabs(forward.z) * box.extents.z;
        const float d = ahead(box.center);
        if (!inSight(box.center, d + halfAhead)) continue;
        const float halfWidth = std::fabs(right.x) * box.extents.x + std::fabs(right.z) * box.extents.z;
        const float across = lateral(box.center);
        const bool grunt = collider->gameObject()->tag() == "Grunt";
        if (!Noticed(collider->gameObject(), hero && grunt, now, aim) || !onRoad(d - halfAhead, across, halfWidth))
            continue;
        Thing thing{d - halfAhead, across, halfWidth, d + halfAhead};
        // A rocket comes down its lane as fast as the runner goes: the two meet halfway, so its lane is shut from
        // there on.
        if (collider->gameObject()->CompareTag(RocketTag())) thing.ahead = std::min(thing.ahead, d / 2 - halfAhead);
        if (!hero || !grunt)
            avoid.push_back(thing);
        else
            good.push_back({thing.ahead, thing.lateral + aim, thing.halfWidth, thing.far});
    }
    // What went out of view is forgotten; seen again, it takes a new look.
    std::erase_if(sightings_, [](const Sighting& s) { return !s.inView; });
    if (!steering) return 0;

    const game::InputController* controller = world.FindObjectOfType<game::InputController>();
    const game::ABManager* ab = world.FindObjectOfType<game::ABManager>();
    const float sensitivity =
        (controller ? controller->sensitivity : 0.0f) * static_cast<float>(ab ? ab->SensitivityLevel() : 1.1);
    const float sideways = config ? std::fabs(config->sidewaysSpeed) : 0.0f;
    const float fixedStep = world.Time().fixedDeltaTime;
    if (sensitivity <= 0 || sideways <= 0 || fixedStep <= 0) return 0;
    // The runner's sideways speed is the drag of a frame times the sideways speed times the physics step, so the
    // finger's top speed gives the runner's; the player plans for well within it.
    const float runnerSpeedPerPixel = sensitivity * sideways * fixedStep;
    const float fastest = kMaxFingerSpeed * world.Time().unscaledDeltaTime * runnerSpeedPerPixel;
    const float planned = std::min(kPlannedSidewaysSpeed, 0.7f * fastest);

    // The runner's pace along the road sets how far it can move sideways from one row of the plan to the next.
    const float pace = std::max(5.0f, std::fabs(Dot(body->velocity, forward)));
    const float limit = roadHalfWidth - 0.2f;
    // The way ahead is weighed again at each look, at once when something new is taken in or the road turned.
    const bool turned = Dot(forward, planAlong_) < 0.999f || (centre - planCentre_).Magnitude() > 0.01f;
    if (!planned_ || newSight_ || turned || now + 1e-9 >= nextPlanAt_) {
        PlanLane(here, limit, planned * kRowMetres / pace);
        planFrom_ = position;
        planAlong_ = forward;
        planCentre_ = centre;
        planned_ = true;
        newSight_ = false;
        nextPlanAt_ = now + Draw(kReplanMin, kReplanMax);
    }
    // The lane a tenth of a second or so ahead on the plan is where the finger takes the runner now.
    const float lookAt = std::max(0.0f, Dot(position - planFrom_, planAlong_)) / kRowMetres + kRowsAhead;
    const int row = std::min(kRows - 2, static_cast<int>(lookAt));
    const float blend = std::clamp(lookAt - static_cast<float>(row), 0.0f, 1.0f);
    const float target =
        plannedLane_[static_cast<size_t>(row)] * (1 - blend) + plannedLane_[static_cast<size_t>(row + 1)] * blend;
    const float seconds = kRowsAhead * kRowMetres / pace;
    float wanted = (target - here) / seconds;
    if (std::fabs(target - here) < 0.05f) wanted = 0;
    return wanted / runnerSpeedPerPixel;
}

void Autopilot::PlanLane(float here, float limit, float step) {
    // The runner's body and a little room beside what it must miss; a good pickup is taken near its middle.
    constexpr float kBody = 0.5f;
    constexpr float kRoom = 0.2f;
    constexpr float kTakeWithin = 0.6f;
    constexpr float kHitCost = 1000.0f;
    constexpr float kTakeReward = 100.0f;
    constexpr float kMoveCost = 2.0f;
    constexpr float kLaterMoveCost = 0.03f;  // per row: a person lines up early rather than at the last moment
    const float half = (kCells - 1) * kCellMetres / 2;
    const float edge = std::min(limit, half);
    const auto cellX = [&](int c) { return -half + static_cast<float>(c) * kCellMetres; };
    const auto at = [](auto& table, int r, int c) -> auto& {
        return table[static_cast<size_t>(r)][static_cast<size_t>(c)];
    };
    const auto rowOf = [](float metres) { return static_cast<int>(std::floor(metres / kRowMetres + 0.5f)); };

    // The rows up to the farthest thing are planned; beyond it the way is free.
    int rows = 2;
    for (const Thing& t : avoid_) rows = std::max(rows, rowOf(t.far + kBody + kRoom) + 2);
    for (const Thing& t : good_) rows = std::max(rows, rowOf(t.far) + 2);
    rows = std::min(rows, kRows);

    // Off the road costs a hit in every row.
    std::array<float, kCells> road;
    for (int c = 0; c < kCells; ++c)
        road[static_cast<size_t>(c)] = std::fabs(cellX(c)) > edge + 1e-4f ? kHitCost : 0.0f;
    for (int r = 0; r < rows; ++r) rowCost_[static_cast<size_t>(r)] = road;
    for (const Thing& t : avoid_) {
        const int first = std::max(0, rowOf(t.ahead - kBody - kRoom));
        const int last = std::min(rows - 1, rowOf(t.far + kBody + kRoom));
        const float reach = t.halfWidth + kBody + kRoom;
        for (int c = 0; c < kCells; ++c) {
            if (std::fabs(cellX(c) - t.lateral) >= reach) continue;
            for (int r = first; r <= last; ++r) at(rowCost_, r, c) += kHitCost;
        }
    }
    for (const Thing& t : good_) {
        const int r = rowOf((t.ahead + t.far) / 2);
        if (r < 1 || r >= rows) continue;
        for (int c = 0; c < kCells; ++c) {
            const float off = std::fabs(cellX(c) - t.lateral);
            if (off <= kTakeWithin) at(rowCost_, r, c) -= kTakeReward * t.worth * (1.0f - 0.4f * off);
        }
    }

    // The cheapest way from each row and cell to the end of the plan, from the far end back.
    // Moves wider than the road change nothing: no cell lies there.
    const int reachCells = std::min(kCells - 1, std::max(1, static_cast<int>(std::lround(step / kCellMetres))));
    costToGo_[static_cast<size_t>(rows - 1)] = rowCost_[static_cast<size_t>(rows - 1)];
    // The next row's costs with room either side that no move ever takes, so that each move is one pass across
    // the row: per cell the same comparisons in the same order as trying each move in turn. The passes run over
    // a whole number of vector lanes; the cell past the road is worked out and dropped.
    constexpr int kLanes = 32;
    static_assert(kLanes >= kCells);
    constexpr float kNoWay = std::numeric_limits<float>::infinity();
    std::array<float, kLanes + 2 * (kCells - 1)> padded;
    padded.fill(kNoWay);
    for (int r = rows - 2; r >= 0; --r) {
        const float moveCost = kMoveCost * kCellMetres * (1.0f + kLaterMoveCost * static_cast<float>(r));
        const auto& next = costToGo_[static_cast<size_t>(r + 1)];
        const auto& here0 = rowCost_[static_cast<size_t>(r)];
        auto& cost = costToGo_[static_cast<size_t>(r)];
        auto& move = nextMove_[static_cast<size_t>(r)];
        std::copy(next.begin(), next.end(), padded.begin() + (kCells - 1));
        const float* centre = padded.data() + (kCells - 1);
        // Staying is tried first, then ever wider moves, right before left, so that ties keep the lane.
        std::array<float, kLanes> best;
        std::copy(centre, centre + kLanes, best.begin());
        std::array<int32_t, kLanes> bestMove{};
        for (int m = 1; m <= reachCells; ++m) {
            const float moved = moveCost * static_cast<float>(m);
            for (int c = 0; c < kLanes; ++c) {
                const float right = centre[c + m] + moved;
                const bool better = right < best[static_cast<size_t>(c)];
                best[static_cast<size_t>(c)] = better ? right : best[static_cast<size_t>(c)];
                bestMove[static_cast<size_t>(c)] = better ? m : bestMove[static_cast<size_t>(c)];
            }
            for (int c = 0; c < kLanes; ++c) {
                const float left = centre[c - m] + moved;
                const bool better = left < best[static_cast<size_t>(c)];
                best[static_cast<size_t>(c)] = better ? left : best[static_cast<size_t>(c)];
                bestMove[static_cast<size_t>(c)] = better ? -m : bestMove[static_cast<size_t>(c)];
            }
        }
        for (int c = 0; c < kCells; ++c) {
            cost[static_cast<size_t>(c)] = here0[static_cast<size_t>(c)] + best[static_cast<size_t>(c)];
            move[static_cast<size_t>(c)] = static_cast<int8_t>(bestMove[static_cast<size_t>(c)]);
        }
    }

    // From where the runner is (between cells), the cell of the first row within its reach, then the moves.
    int cell = -1;
    float bestStart = 1e30f;
    for (int c = 0; c < kCells; ++c) {
        const float dx = std::fabs(cellX(c) - here);
        if (dx > step + kCellMetres / 2) continue;
        const float cost = at(costToGo_, 1, c) + kMoveCost * dx;
        if (cost < bestStart) {
            bestStart = cost;
            cell = c;
        }
    }
    plannedLane_[0] = here;
    if (cell < 0) {
        // Off the plan's width: straight back onto the road.
        plannedLane_.fill(std::clamp(here, -edge, edge));
        return;
    }
    for (int r = 1; r < kRows; ++r) {
        plannedLane_[static_cast<size_t>(r)] = cellX(cell);
        if (r < rows - 1) cell += at(nextMove_, r, cell);
    }
}

bool Autopilot::AnswerDummyAd(eng::World& world) {
    ads::dummy::DummyAdScreen& screen = world.Service<ads::dummy::DummyAdScreen>();
    ads::dummy::DummyFullScreenAd* page = screen.TopPage();
    ads::dummy::LoadAdPromptContainer* container = page ? nullptr : screen.PromptContainer();
    ads::dummy::AdLoadPrompt* prompt = container ? container->RunningPrompt() : nullptr;
    const void* inView = page ? static_cast<const void*>(page) : static_cast<const void*>(prompt);
    if (!inView) {
        dummySeen_ = nullptr;
        return false;
    }
    const double now = world.Time().unscaledTime;
    if (inView != dummySeen_) {
        dummySeen_ = inView;
        dummyPressAt_ = now + Draw(kDummyReadMin, kDummyReadMax);
    } else if (now >= dummyPressAt_ && now - lastTap_ >= kMinTapSeconds) {
        lastTap_ = now;
        // Far off, so the same page or prompt is not pressed again before it goes.
        dummyPressAt_ = now + 1e9;
        if (page) {
            const bool rewarded = page->Format() == ads::dummy::kRewardedFormat;
            world.MainQueue().Post([target = eng::Handle<ads::dummy::DummyFullScreenAd>(page), rewarded] {
                if (ads::dummy::DummyFullScreenAd* p = target.Get())
                    p->Press(rewarded ? "grant-reward-button" : "close-button");
            });
        } else {
            world.MainQueue().Post([target = eng::Handle<ads::dummy::LoadAdPromptContainer>(container), prompt] {
                ads::dummy::LoadAdPromptContainer* c = target.Get();
                if (!c) return;
                for (const auto& p : c->Prompts())
                    if (p.get() == prompt) p->Press("skip-button");
            });
        }
    }
    // A full-screen page covers the game; a prompt leaves it in play.
    return page != nullptr;
}

void Autopilot::WatchKeysVideo(eng::World& world) {
    const double now = world.Time().unscaledTime;
    ListButtons(world);
    eng::ui::Button* keys = ShownButton(buttons_, "Get3KeysButton");
    if (!keys) {
        keysOffer_ = {};
        heldForKeys_ = {};
        return;
    }
    const game::AdManager* ads = world.FindObjectOfType<game::AdManager>();
    const bool ready = ads && ads->IsRVReady();
    if (keysOffer_.Get() != keys) {
        keysOffer_ = keys;
        keysSince_ = now;
        keysPressed_ = false;
    }
    heldForKeys_ = ready && !keysPressed_ ? eng::Handle<eng::ui::Button>(ShownButton(buttons_, "ContinueButton"))
                                          : eng::Handle<eng::ui::Button>{};
    if (!ready || keysPressed_ || now - keysSince_ + 1e-9 < kReactionSeconds || now - lastTap_ < kMinTapSeconds) return;
    PressNext(world, keys);
    lastTap_ = now;
    keysPressed_ = true;
}

void Autopilot::AnswerWordReward(eng::World& world) {
    const double now = world.Time().unscaledTime;
    eng::ui::Button* claim = nullptr;
    eng::ui::Button* video = nullptr;
    eng::ui::Button* loseIt = nullptr;
    for (eng::ui::Button* b : buttons_) {
        if (!b->CanClick() || !IsWordRewardControl(*b) || !GrownIn(*b)) continue;
        if (b->name() == "ClaimButton") claim = b;
        if (b->name() == "WordHuntClaimRvButton") video = b;
        if (b->name() == "NoThanksButton") loseIt = b;
    }
    if (!claim && !video && !loseIt) {
        wordRewardSince_ = -1;
        wordRewardVideoTried_ = false;
        return;
    }
    if (wordRewardSince_ < 0) wordRewardSince_ = now;
    const game::AdManager* ads = world.FindObjectOfType<game::AdManager>();
    // One video a screen: one that does not come loses the reward at the next look.
    const bool watch = !claim && video && !wordRewardVideoTried_ && ads && ads->IsRVReady();
    eng::ui::Button* choice = claim ? claim : (watch ? video : loseIt);
    // The answer wanted has not come in yet: the reaction starts when it does.
    if (!choice) {
        wordRewardSince_ = now;
        return;
    }
    if (now - wordRewardSince_ + 1e-9 < kReactionSeconds || now - lastTap_ < kMinTapSeconds) return;
    wordRewardVideoTried_ = wordRewardVideoTried_ || watch;
    PressNext(world, choice);
    lastTap_ = now;
    // A video that does not come leaves the screen up: looked at again a reaction time later.
    wordRewardSince_ = now;
}

}  // namespace app
