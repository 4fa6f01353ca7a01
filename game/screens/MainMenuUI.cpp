/*
 * Runs the main menu from its set-up to the start of a run. `Init` builds the hero cards once,
 * copies their handles into `armorUI_` and reads prices and rewards, so it has to come before
 * `Display`, which picks the buttons for the level reached. During the menu phase `OnUpdate` polls
 * `HeroUnlocker` and brings the cards, the highlight and the play button into line, so a grant
 * only has to change the hero data. Purchases and grants unlock and own a hero, then start a
 * scroll routine and open the new-hero screen. `StartGame` passes the selected hero to
 * `LevelManager` before the game flow takes the tap.
 */
#include "game/screens/MainMenuUI.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "eng/app/Application.h"
#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/RectTransform.h"
#include "game/ads/AdaptUiToBanner.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/LevelManager.h"
#include "game/kit/EGamePhase.h"
#include "game/kit/Extensions.h"
#include "game/meta/NotificationManager.h"
#include "game/records/GameResources.h"
#include "game/screens/AchievenmentListIngame.h"
#include "game/screens/HeroUIModule.h"
#include "game/screens/LevelProgressUI.h"
#include "game/screens/MenuUIHero.h"
#include "game/screens/RandomHeroUnlock.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "sdk/bridge/QuorlVantle.h"
#include "sdk/core/privacy/Manager.h"

namespace game {

namespace {

// Seconds that `ScrollToHero` waits between finding a matching card and scrolling to it.
constexpr float kScrollDelay = 0.1f;
// The step at which the random hero price stops growing: `RandomHeroOnClick` no longer raises the
// stored step once it equals this.
constexpr int kRandomHeroSteps = 3;

// Without a level manager the index is 0, the value at which the menu shows the fewest buttons.
int LevelIndex() {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevelIndex() : 0;
}

// Without an unlocker the count is 0, which never exceeds the remembered count in `Display`, so no
// scroll starts.
size_t UnlockedCount() {
    const HeroUnlocker* heroes = HeroUnlocker::Instance();
    return heroes ? heroes->unlockedCharacters.size() : 0;
}

// The low 32 bits of the local time in 100-nanosecond ticks.
int32_t ClockSeed() {
    // The casts narrow through unsigned types, so the high bits are simply dropped; the result may
    // be negative, which is fine for a seed.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(eng::Clock::Now().Ticks())));
}

void ButtonClickHaptic() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
}

// Joins the names with ", " for the error log in `UpdateHighlight`; an empty list gives an empty
// string.
std::string UnlockedListText(const std::vector<Characters>& heroes) {
    std::string text;
    for (Characters hero : heroes) {
        if (!text.empty()) text += ", ";
        text += CharactersName(hero);
    }
    return text;
}

}  // namespace

MainMenuUI* MainMenuUI::Current() {
    // Absent before the game scene is built: the autopilot looks for the menu during the splash too.
    const UIManager* ui = UIManager::InstanceIfPresent();
    return ui ? ui->CurrentMainMenu() : nullptr;
}

// ---------------------------------------------------------------- set-up

void MainMenuUI::Init() {
    const ABManager* ab = ABManager::Instance();
    if (ab) {
        // 0 hides the sound button, 1 and 2 show it, and any other value leaves it as the scene
        // built it.
        const int64_t sounds = ab->SoundsEnabled();
        if (sounds == 0)
            SetShown(refs.sfxButton, false);
        else if (sounds == 1 || sounds == 2)
            SetShown(refs.sfxButton, true);
    }
    // Chosen again at each `Init`. `TriggerAchiNotif` falls back to `missionsNotif` when the
    // chosen handle is empty.
    missionsBadge_ = ab && ab->DefaultMenuRework() ? refs.missionsNotifMenu : refs.missionsNotif;
    SetShown(refs.SettingsExtraButtons, false);
    SetShown(refs.versionNumberTMP, false);
    if (eng::ui::Label* version = refs.versionNumberTMP.Get()) version->SetText("v." + eng::Application::version());
    SetShown(refs.fcmTokenTMP, false);
    // `Init` runs at every menu entry, so the flag keeps the handler from being added twice. It
    // stays false while there is no notification manager, which lets a later `Init` try again, and
    // `OnDestroy` reads it to know whether there is anything to remove.
    if (!tokenSubscribed_)
        if (NotificationManager* notifications = NotificationManager::Instance()) {
            notifications->FCMTokenChanged.Add<&MainMenuUI::OnFcmTokenChanged>(this);
            tokenSubscribed_ = true;
        }

    // Must run before `heroUI` is copied into `armorUI_` below, or the new cards would miss the
    // state and highlight updates until the next `Init`.
    BuildGallery();

    const HapticManager* haptics = HapticManager::Instance();
    const GameResources* resources = GameResources::Instance();
    if (eng::ui::Image* image = refs.hapticImage.Get(); image && haptics && resources)
        image->sprite = haptics->hapticOn ? resources->hapticOnImage : resources->hapticOffImage;
    // This only ever hides the button; inside a protected region it keeps the state the scene gave
    // it.
    if (!sdk::privacy::Manager::IsGdprProtectedRegion()) SetShown(refs.gdprButton, false);

    // A copy of the handles, not a reference: cards added to `heroUI` later are not seen by
    // `UpdateCardStates` or `UpdateHighlight` until `Init` runs again.
    armorUI_ = heroUI;
    eng::ui::ScrollSnap* snap = refs.scrollSnap.Get();
    const int selected = snap ? snap->SelectedItemIndex() : 0;
    // The range check covers a negative index as well as an empty gallery, where index 0 is
    // already out of range.
    if (selected >= 0 && static_cast<size_t>(selected) < armorUI_.size())
        if (HeroUIModule* card = armorUI_[static_cast<size_t>(selected)].Get()) {
            card->SelectedHighlight(true);
            card->TriggerLockedTextButton(false);
        }
    // Comes after `BuildGallery`, so the carousel is set up with the items added there.
    if (snap) snap->Setup();
    // The cards show their heroes' states from the first frame the menu is seen.
    UpdateCardStates();

    const PlayerCurrency* wallet = PlayerCurrency::Instance();
    // Kept as the base of every price rise until the next `Init`; `RandomHeroOnClick` charges the
    // wallet's stored price, not this one.
    priceOfRandomHero_ = wallet ? wallet->RandomHeroLastPrice() : 0;
    if (eng::ui::Label* label = refs.randomHeroPrice.Get()) label->SetText(std::to_string(priceOfRandomHero_));

    rvRewardGemsAmount_ = kRvRewardGems;
    const double multiplier = ab ? ab->RVRewardMulti() : 1.0;
    // The product is cut to whole gems: 250 with a multiplier of 1.5 gives 375, and with 0.33
    // gives 82. A multiplier of 100 or more is ignored and the reward stays at 250.
    if (multiplier < 100) rvRewardGemsAmount_ = static_cast<int>(kRvRewardGems * multiplier);
    if (eng::ui::Label* label = refs.rvGemRewardText.Get()) label->SetText("+" + std::to_string(rvRewardGemsAmount_));
    if (MainMenuAdaptToBanner* sideButtons = refs.adaptToBanner.Get()) sideButtons->Init();
}

void MainMenuUI::BuildGallery() {
    const HeroUnlocker* heroes = HeroUnlocker::Instance();
    // These early returns leave `galleryBuilt_` false, so the next `Init` tries again once the
    // unlocker and the template card exist.
    if (galleryBuilt_ || !heroes || heroUI.empty()) return;
    HeroUIModule* firstCard = heroUI.front().Get();
    if (!firstCard) return;
    // Set before the copies are made: from here on no later `Init` enters the loop again, which
    // keeps cards from being doubled.
    galleryBuilt_ = true;
    const Characters starting = heroes->startingHero;
    // The template card is the starting hero's.
    firstCard->hero = starting;
    if (MenuUIHero* picture = firstCard->refs.activeHero.Get()) picture->hero = starting;
    firstCard->isUnlocked = heroes->IsCharacterOwned(starting);
    firstCard->Init();
    eng::ui::ScrollSnap* snap = refs.scrollSnap.Get();
    auto* firstRect = firstCard->gameObject()->GetComponent<eng::ui::RectTransform>();
    // The scene may already have listed the template card in the carousel, so it is added only
    // when absent.
    if (snap && firstRect && !snap->Contains(firstRect)) snap->items.emplace_back(firstRect);
    eng::Transform* cardsParent = firstCard->transform()->parent();
    const ABManager* ab = ABManager::Instance();
    // With display type 3, cards of locked heroes are built but kept out of the carousel until
    // `UpdateCardStates` brings them in.
    const bool hideLocked = ab && ab->HeroGalleryDisplayType() == 3;
    for (const HeroUnlocker::HeroUnlockData& entry : heroes->allHeroData) {
        // The starting hero already has the template card, so a copy would show that hero twice.
        if (entry.heroToUnlock == starting) continue;
        if (!refs.heroCardTemplate) break;
        eng::GameObject* copy = eng::Objects::Instantiate(refs.heroCardTemplate);
        if (!copy) break;
        copy->transform()->SetParent(cardsParent, false);
        auto* card = copy->GetComponent<HeroUIModule>();
        if (!card) {
            // A copy without a card component is of no use to the gallery, so it is destroyed
            // rather than left in the scene.
            eng::Objects::Destroy(copy);
            break;
        }
        // `heroUI` does not hold this copy yet, so its size is the copy's slot. With only the
        // template in the list, at x = 0 and 200 wide, the first copy lands at 200 and the second
        // at 400.
        if (auto* rect = copy->GetComponent<eng::ui::RectTransform>(); rect && firstRect) {
            // Side by side, as the carousel lays its items out.
            rect->anchoredPosition.x =
                firstRect->anchoredPosition.x + firstRect->sizeDelta.x * static_cast<float>(heroUI.size());
            if (snap) snap->items.emplace_back(rect);
        }
        card->hero = entry.heroToUnlock;
        if (MenuUIHero* picture = card->refs.activeHero.Get()) picture->hero = entry.heroToUnlock;
        card->isUnlocked = heroes->IsCharacterOwned(entry.heroToUnlock);
        card->Init();
        heroUI.emplace_back(card);
        // A hidden card stays in `heroUI`, so it can still be found and granted. It leaves the
        // cards' parent and the carousel's items, so it takes up no slot and cannot be selected.
        if (hideLocked && !heroes->IsCharacterUnlocked(entry.heroToUnlock)) {
            eng::Transform* outer = cardsParent ? cardsParent->parent() : nullptr;
            copy->transform()->SetParent(outer, false);
            copy->SetActive(false);
            if (snap && copy->GetComponent<eng::ui::RectTransform>())
                std::erase(snap->items,
                           eng::Handle<eng::ui::RectTransform>(copy->GetComponent<eng::ui::RectTransform>()));
        }
    }
}

void MainMenuUI::Display() {
    // Comes first because `ScrollToLastUnlockedOrUsed` does nothing while the menu is inactive in
    // the hierarchy.
    gameObject()->SetActive(true);
    const int level = LevelIndex();
    const ABManager* ab = ABManager::Instance();
    // The two shop buttons exclude each other: at level index 3 the locked one shows, at 4 the
    // usable one.
    SetShown(refs.itemShopButton, level > 3);
    SetShown(refs.lockedItemShopButton, level <= 3);
    SetShown(refs.missionsButton, ab && ab->MissionsEnabled() && level > 0);
    SetShown(refs.idleBoxButton, level > 1 && ab && ab->IdleBox());
    SetShown(refs.addExtraCrystals, level > 0);
    // The rewarded offer is suggested under the same condition that shows its button.
    if (level > 0)
        if (AdManager* ads = AdManager::Instance()) ads->SuggestRewarded("GetCurrency");
    TriggerRandomHeroButton();
    const size_t unlocked = UnlockedCount();
    // The remembered count starts at 1, so a player with only one hero gets no scroll. With three
    // unlocked, the first call scrolls and stores 3, and later calls stay still until a fourth is
    // unlocked.
    if (unlocked > static_cast<size_t>(amountOfHeroesUnlocked_)) {
        ScrollToLastUnlockedOrUsed();
        amountOfHeroesUnlocked_ = static_cast<int>(unlocked);
    }
}

// ---------------------------------------------------------------- every frame of the menu

void MainMenuUI::OnUpdate() {
    const UIManager* ui = UIManager::Instance();
    // Outside the menu phase the cards are left untouched, even if the menu object is still
    // active.
    if (!ui || ui->GamePhase() != EGamePhase::Menu) return;
    UpdateCardStates();
    UpdateHighlight();
}

// Sets the lock visuals from the unlocker's current data on each call, so code that unlocks or
// grants a hero need not notify the cards.
void MainMenuUI::UpdateCardStates() {
    const HeroUnlocker* heroes = HeroUnlocker::Instance();
    if (!heroes) return;
    const ABManager* ab = ABManager::Instance();
    const bool hideLocked = ab && ab->HeroGalleryDisplayType() == 3;
    eng::ui::ScrollSnap* snap = refs.scrollSnap.Get();
    for (const eng::Handle<HeroUIModule>& handle : armorUI_) {
        HeroUIModule* card = handle.Get();
        if (!card) continue;
        const bool unlocked = heroes->IsCharacterUnlocked(card->hero);
        const bool owned = heroes->IsCharacterOwned(card->hero);
        // Undoes the hiding done in `BuildGallery` once the hero is unlocked. Both inner checks
        // fail after the card is active and listed, so the scroll is not restarted every frame.
        if (hideLocked && unlocked && snap) {
            eng::GameObject* object = card->gameObject();
            auto* rect = object->GetComponent<eng::ui::RectTransform>();
            const HeroUIModule* first = armorUI_.front().Get();
            if (!object->activeSelf() && first) {
                // The first card never leaves the carousel's content in `BuildGallery`, so its
                // parent is where a returning card belongs.
                object->transform()->SetParent(first->transform()->parent(), false);
                object->SetActive(true);
                ScrollToLastUnlockedOrUsed();
            }
            if (rect && !snap->Contains(rect)) {
                snap->items.emplace_back(rect);
                // The item list has changed, so the carousel is set up again before scrolling.
                snap->Setup();
                ScrollToLastUnlockedOrUsed();
            }
        }
        card->CharacterLock(!unlocked);
        // The text button is only switched off here; `UpdateHighlight` switches it on, and only
        // for the selected card of a locked hero.
        if (owned) card->TriggerLockedTextButton(false);
        card->TriggerLockedImageButton(!owned);
    }
}

void MainMenuUI::UpdateHighlight() {
    const eng::ui::ScrollSnap* snap = refs.scrollSnap.Get();
    if (!snap) return;
    const int selected = snap->SelectedItemIndex();
    // The rest runs only when the selection changes, so the click sound plays once per swap and
    // the labels are not rewritten every frame.
    if (selected == currentHighlightHeroIndex_) return;
    // Clears every card rather than just the previous one, so no highlight survives a change in
    // the carousel's order.
    for (const eng::Handle<HeroUIModule>& handle : armorUI_) {
        HeroUIModule* card = handle.Get();
        if (!card) continue;
        card->SelectedHighlight(false);
        card->TriggerLockedTextButton(false);
        card->UnlockButton(false);
    }
    // Stored before the card is looked up, so a selection without a card is handled once and not
    // tried again each frame.
    currentHighlightHeroIndex_ = selected;
    const eng::ui::RectTransform* item = snap->SelectedItem();
    HeroUIModule* card = item ? item->gameObject()->GetComponent<HeroUIModule>() : nullptr;
    const HeroUnlocker* heroes = HeroUnlocker::Instance();
    if (!card || !heroes) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySfxOneShot(SoundContext::UI, SoundType::UI_ClickHeroSwap);
    card->SelectedHighlight(true);
    const bool unlocked = heroes->IsCharacterUnlocked(card->hero);
    const bool owned = heroes->IsCharacterOwned(card->hero);
    // Three cases follow: an owned hero gets the play button, an unlocked but unowned one gets its
    // unlock button, and a locked one gets the text with its level.
    TriggerStartButton(owned);
    if (unlocked && !owned) card->UnlockButton(true);
    if (unlocked) return;
    card->TriggerLockedTextButton(true);
    eng::ui::Label* label = card->refs.lockText.Get();
    const int level = heroes->GetHeroLevel(card->hero);
    // Levels count from 0 in the data and from 1 on screen, so a stored 4 reads "LVL 5". A
    // negative level has no number to show and leads to the error text and log below.
    if (level >= 0) {
        if (label) label->SetText("LVL " + std::to_string(level + 1));
        return;
    }
    if (label) label->SetText("Error");
    eng::Debug::LogError(
        eng::Format("[UI] MainMenuUI - HeroUI - Locked text Error. Unlocked characters - {0}, Current "
                    "Selected Hero - {1}",
                    UnlockedListText(heroes->unlockedCharacters), std::string(CharactersName(card->hero))));
}

// ---------------------------------------------------------------- play

void MainMenuUI::PlayOnClick() {
    ButtonClickHaptic();
    if (UIManager* ui = UIManager::Instance(); ui && !ui->ShouldDisplayNoInternetPopup()) {
        ui->ToggleNoInternetUI(true);
        // Only the block popup holds the player in the menu; the inform popup lets the run start behind it.
        const ABManager* ab = ABManager::Instance();
        if (ab && ab->NoInternetPopUp() == 2) return;
    }
    StartGame();
}

Characters MainMenuUI::SelectedHero() const {
    // A missing carousel, an empty selection and an item without a card all fall through to the
    // stored hero below.
    if (const eng::ui::ScrollSnap* snap = refs.scrollSnap.Get())
        if (const eng::ui::RectTransform* item = snap->SelectedItem())
            if (const HeroUIModule* card = item->gameObject()->GetComponent<HeroUIModule>()) return card->hero;
    const HeroUnlocker* heroes = HeroUnlocker::Instance();
    if (!heroes) return Characters::None;
    const Characters last = heroes->lastCharacterUnlockedOrUsed;
    return last != Characters::None && heroes->IsCharacterOwned(last) ? last : heroes->startingHero;
}

void MainMenuUI::StartGame() {
    const Characters hero = SelectedHero();
    HeroUnlocker* heroes = HeroUnlocker::Instance();
    // Only an owned hero is played; the play button shows for no other.
    if (!heroes || !heroes->IsCharacterUnlocked(hero) || !heroes->IsCharacterOwned(hero)) return;
    SetLevelHero(hero);
    // Remembered so that the next scroll to the last unlocked or used hero finds this one.
    heroes->lastCharacterUnlockedOrUsed = hero;
    sdk::QuorlVantle::Bridge().TrackDesignEvent(
        eng::Format("MainMenu:SelectedHero:{0}", std::string(CharactersName(hero))), 0);
    if (UIManager* ui = UIManager::Instance()) ui->TapToContinue();
    startingGameDelegate.Invoke();
}

void MainMenuUI::SetLevelHero(Characters hero) {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) return;
    levels->SetCurrentLevelHero(hero);
    // The hero the player picked is always among the pickups of the level.
    if (levels->hero1 != hero && levels->hero2 != hero && levels->hero3 != hero) levels->hero1 = hero;
    const HeroUnlocker* heroes = HeroUnlocker::Instance();
    // The arrangement below needs a second hero; with fewer than two unlocked, the line-up stays
    // as set above.
    if (!heroes || heroes->unlockedCharacters.size() < 2) return;
    const std::vector<Characters>& unlocked = heroes->unlockedCharacters;
    // Takes the second unlocked hero when the starting hero was picked, otherwise the first.
    const Characters other = hero == heroes->startingHero ? unlocked[1] : unlocked[0];
    switch (levels->CurrentLevelIndex()) {
        case 0:
            return;
        case 1:
            levels->hero1 = other;
            levels->hero2 = hero;
            levels->hero3 = hero;
            return;
        case 2:
            levels->hero1 = hero;
            levels->hero2 = other;
            levels->hero3 = hero;
            return;
        default:
            // Moves the old `hero1` into the slot the picked hero leaves, so that hero is not
            // listed twice. With A, B, C and B picked, the result is B, A, C. When the pick is
            // already in `hero1`, nothing changes.
            if (levels->hero2 == hero)
                levels->hero2 = levels->hero1;
            else if (levels->hero3 == hero)
                levels->hero3 = levels->hero1;
            levels->hero1 = hero;
            return;
    }
}

// ---------------------------------------------------------------- random hero and rewarded gems

void MainMenuUI::TriggerRandomHeroButton() {
    // The limit is inclusive: the button still shows at 12 unlocked heroes and goes away at 13.
    SetShown(refs.randomHero, LevelIndex() > 0 && UnlockedCount() <= kMaxUnlockedForRandomHero);
}

void MainMenuUI::RandomHeroOnClick() {
    // Tested again on the click, since the level or the hero count may have changed after the
    // button was shown.
    if (LevelIndex() == 0 || UnlockedCount() > kMaxUnlockedForRandomHero) {
        SetShown(refs.randomHero, false);
        return;
    }
    SetShown(refs.randomHero, true);
    PlayerCurrency* wallet = PlayerCurrency::Instance();
    HeroUnlocker* heroes = HeroUnlocker::Instance();
    if (!wallet || !heroes) return;
    // Read once, so the amount checked is also the amount taken after the grant. The wallet calls
    // get it with a minus sign because they work on changes to the balance.
    const int charged = wallet->RandomHeroLastPrice();
    if (!wallet->CheckIfEnoughGems(-charged)) {
        SetShown(refs.rvProposal, true);
        return;
    }
    eng::Random::InitState(ClockSeed());
    // Leaves before anything is granted or charged, so an empty list costs the player nothing.
    if (heroes->heroData.empty()) {
        eng::Debug::LogWarning("HeroUnlocker had no hero data");
        return;
    }
    // The waiting hero with the highest unlock level is never drawn.
    const int waiting = static_cast<int>(heroes->heroData.size());
    // With a single waiting hero the draw is skipped and index 0 is used, as there is no range
    // left to draw from.
    const int index = waiting > 1 ? eng::Random::Range(0, waiting - 1) : 0;
    // Copied by value, so the calls below do not depend on this list entry staying in place.
    const Characters hero = heroes->heroData[static_cast<size_t>(index)].heroToUnlock;
    heroes->UnlockHero(hero);
    ForceBuyHero(hero);
    heroes->OwnTheCharacter(hero);
    heroes->CheckAndUnlockHero();
    wallet->IncreaseCurrency(-charged, false);
    // Has to follow `OwnTheCharacter`, because `ScrollToHero` matches a named hero only when it is
    // owned.
    StartRoutine(ScrollToHero(hero, false));
    TriggerRandomHeroButton();
    ShowNewHero(hero);
    // The base is the price read at the last menu entry, so the growth starts again from the stored price at
    // every visit while the step count keeps going.
    const int step = wallet->RandomHeroPriceMultiplier();
    const ABManager* ab = ABManager::Instance();
    const float increase = ab ? ab->RandomHeroPriceIncreaseValue() : 0.0f;
    const float base = static_cast<float>(priceOfRandomHero_);
    // With a base of 100 and an increase of 0.5, step 1 gives 150, step 2 gives 200 and step 3
    // gives 250; fractions are cut off. Without an `ABManager` the increase is 0 and the price
    // returns to the base.
    const int next = static_cast<int>(base + base * increase * static_cast<float>(step));
    wallet->SetRandomHeroLastPrice(next);
    if (eng::ui::Label* label = refs.randomHeroPrice.Get()) label->SetText(std::to_string(next));
    // The step is stored in the wallet and holds once it reaches 3, so further purchases in the
    // same visit keep the same price.
    if (step != kRandomHeroSteps) wallet->SetRandomHeroPriceMultiplier(step + 1);
}

void MainMenuUI::GetPowerOnClick() {
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsRVReady()) return;
    ButtonClickHaptic();
    // Added before the video is shown, so the result cannot arrive unheard. `OnRvGemsCompleted`
    // removes it again.
    ads->RewardedVideoCompleted.Add<&MainMenuUI::OnRvGemsCompleted>(this);
    ads->ShowRewarded("GetCurrency");
}

void MainMenuUI::OnRvGemsCompleted(bool success) {
    // Removed on success and on failure alike; a handler left behind would be added again by the
    // next click.
    if (AdManager* ads = AdManager::Instance())
        ads->RewardedVideoCompleted.Remove<&MainMenuUI::OnRvGemsCompleted>(this);
    if (!success) return;
    if (PlayerCurrency* wallet = PlayerCurrency::Instance()) {
        const eng::Vector3 at = transform()->position();
        wallet->CollectLargeAmountVisually(rvRewardGemsAmount_, eng::Vector2{at.x, at.y}, 10);
    }
    if (eng::Animator* animator = refs.rvButtonAnimator.Get()) animator->SetTrigger("Pop");
    if (eng::ParticleSystem* vfx = refs.rvButtonVfx.Get()) vfx->Play();
}

// ---------------------------------------------------------------- settings and side panels

void MainMenuUI::SettingsOnClick() {
    eng::GameObject* panel = refs.SettingsExtraButtons.Get();
    // The new state is the opposite of what the panel shows now. Without a panel the version label
    // decides instead, so the button still toggles.
    const bool open = panel ? !panel->activeSelf()
                            : !(refs.versionNumberTMP.Get() && refs.versionNumberTMP->gameObject()->activeSelf());
    SetShown(panel, open);
    SetShown(refs.versionNumberTMP, open);
    if (open)
        if (eng::ui::Label* version = refs.versionNumberTMP.Get()) version->SetText("v." + eng::Application::version());
    ButtonClickHaptic();
}

void MainMenuUI::HapticFeedbackOnClick() {
    HapticManager* haptics = HapticManager::Instance();
    if (!haptics) return;
    haptics->hapticOn = !haptics->hapticOn;
    const GameResources* resources = GameResources::Instance();
    if (eng::ui::Image* image = refs.hapticImage.Get(); image && resources)
        image->sprite = haptics->hapticOn ? resources->hapticOnImage : resources->hapticOffImage;
    haptics->TriggerButtonClicked();
}

void MainMenuUI::SoundOnClick() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    // The icon below is chosen by reading the setting back, so it shows what the manager actually
    // holds.
    sound->SetSfxOn(!sound->SfxOn());
    const GameResources* resources = GameResources::Instance();
    if (eng::ui::Image* image = refs.soundImage.Get(); image && resources)
        image->sprite = sound->SfxOn() ? resources->soundOnImage : resources->soundOffImage;
    ButtonClickHaptic();
}

void MainMenuUI::GDPROnClick() {
    // Checked again on the click; outside a protected region the button hides itself instead of
    // opening the settings.
    if (!sdk::privacy::Manager::IsGdprProtectedRegion()) {
        SetShown(refs.gdprButton, false);
        return;
    }
    sdk::privacy::Manager::ShowDataPrivacySettings();
    ButtonClickHaptic();
}

void MainMenuUI::GoToItemShopOnClick() {
    SetShown(refs.itemShopNotif, false);
    if (UIManager* ui = UIManager::Instance()) {
        if (LevelProgressUI* bar = ui->CurrentLevelProgress()) SetShown(bar->progression, false);
        ui->ToggleItemShop(true);
    }
    // The whole menu is switched off behind the shop; `Display` switches it on again.
    gameObject()->SetActive(false);
}

void MainMenuUI::TriggerMainUI(bool on) {
    SetShown(refs.background, on);
    SetShown(refs.mainHeroUI, on);
}

void MainMenuUI::OpenMissionsTabOnClick() {
    TriggerAchiNotif(false);
    if (AchievenmentListIngame* panel = AchievenmentListIngame::Instance()) panel->ToggleWindow();
}

void MainMenuUI::TriggerAchiNotif(bool on) { SetShown(missionsBadge_.Get() ? missionsBadge_ : refs.missionsNotif, on); }

void MainMenuUI::TriggerItemShopNotif(bool on) { SetShown(refs.itemShopNotif, on); }

void MainMenuUI::TriggerStartButton(bool on) { SetShown(refs.startButton, on); }

void MainMenuUI::OnFcmTokenChanged(const std::string& token) {
    // The token is a credential of the device's push channel: labels are traced, so the label only says one came.
    if (eng::ui::Label* label = refs.fcmTokenTMP.Get())
        label->SetText(token.empty() ? "FCM Token: none" : "FCM Token: received");
}

// ---------------------------------------------------------------- granting

eng::Coroutine MainMenuUI::UnlockHero(Characters hero) {
    if (HeroUnlocker* heroes = HeroUnlocker::Instance()) {
        heroes->UnlockHero(hero);
        ForceBuyHero(hero);
        heroes->OwnTheCharacter(hero);
        heroes->CheckAndUnlockHero();
    }
    // The scroll is only started while the menu is active in the hierarchy, since a grant can come
    // from elsewhere while the menu is off.
    if (gameObject()->activeInHierarchy()) StartRoutine(ScrollToHero(hero, false));
    TriggerRandomHeroButton();
    return ShowGrantedHero(hero);
}

eng::Coroutine MainMenuUI::ShowGrantedHero(Characters hero) {
    // The wait loop tests this handle first, because `grantClosed_` is a member and must not be
    // read once the menu is destroyed. The handle to the screen ends the wait if the screen goes
    // away without raising `Closed`.
    const eng::Handle<MainMenuUI> self(this);
    RandomHeroUnlock* screen = NewHeroScreen();
    if (!screen) co_return;
    const eng::Handle<RandomHeroUnlock> shown(screen);
    // The screen is shared with the random hero purchase, so its button mode is saved here and put
    // back by `OnGrantedHeroClosed`.
    grantPreviousMode_ = static_cast<int>(screen->ButtonMode());
    screen->SetButtonMode(RandomHeroUnlockButtonMode::Claim);
    screen->SetRandomUnlockedHero(hero);
    screen->ShowWithDelay();
    // Cleared for each grant; a value left from an earlier one would end the wait at once.
    grantClosed_ = false;
    screen->Closed.Add<&MainMenuUI::OnGrantedHeroClosed>(this);
    while (self.Get() && shown.Get() && !grantClosed_) co_yield eng::NextFrame{};
}

void MainMenuUI::OnGrantedHeroClosed() {
    // Set before the screen is looked up, so the waiting routine ends even when the screen can no
    // longer be found.
    grantClosed_ = true;
    if (RandomHeroUnlock* screen = NewHeroScreen()) {
        screen->SetButtonMode(static_cast<RandomHeroUnlockButtonMode>(grantPreviousMode_));
        screen->Closed.Remove<&MainMenuUI::OnGrantedHeroClosed>(this);
    }
}

// Used for the purchase: unlike `ShowGrantedHero` it leaves the button mode alone and does not
// wait for the screen to close.
void MainMenuUI::ShowNewHero(Characters hero) {
    if (RandomHeroUnlock* screen = NewHeroScreen()) {
        screen->SetRandomUnlockedHero(hero);
        screen->ShowWithDelay();
    }
}

RandomHeroUnlock* MainMenuUI::NewHeroScreen() const {
    const UIManager* ui = UIManager::Instance();
    eng::GameObject* screen = ui ? ui->refs.newHeroScreen.Get() : nullptr;
    return screen ? screen->GetComponent<RandomHeroUnlock>() : nullptr;
}

void MainMenuUI::ForceBuyHero(Characters hero) {
    // Goes through `heroUI`, not `armorUI_`, so cards hidden from the carousel and cards added
    // since the last `Init` are covered too.
    for (const eng::Handle<HeroUIModule>& handle : heroUI)
        if (HeroUIModule* card = handle.Get(); card && card->hero == hero) card->isUnlocked = true;
    if (HeroUnlocker* heroes = HeroUnlocker::Instance()) heroes->OwnTheCharacter(hero);
}

HeroUIModule* MainMenuUI::CardOf(Characters hero) const {
    for (const eng::Handle<HeroUIModule>& handle : heroUI)
        if (HeroUIModule* card = handle.Get(); card && card->hero == hero) return card;
    return nullptr;
}

eng::ui::Image* MainMenuUI::GetHeroImage(Characters hero) const {
    const HeroUIModule* card = CardOf(hero);
    const MenuUIHero* picture = card ? card->refs.activeHero.Get() : nullptr;
    return picture ? picture->locked.Get() : nullptr;
}

// Does nothing for a hero that is not owned, `None` included unless the unlocker counts it as
// owned.
void MainMenuUI::ForceFocusOnHero() {
    const HeroUnlocker* heroes = HeroUnlocker::Instance();
    if (heroes && heroes->IsCharacterOwned(heroToForceFocusOn)) StartRoutine(ScrollToHero(heroToForceFocusOn, false));
}

// ---------------------------------------------------------------- scrolling

void MainMenuUI::ScrollToLastUnlockedOrUsed() {
    if (gameObject()->activeInHierarchy()) StartRoutine(ScrollToHero(Characters::None, true));
}

eng::Coroutine MainMenuUI::ScrollToHero(Characters hero, bool lastUnlockedOrUsed) {
    eng::ui::ScrollSnap* snap = refs.scrollSnap.Get();
    if (!snap) co_return;
    // The carousel may be destroyed during the wait, so it is held by handle and tested again
    // before the scroll.
    const eng::Handle<eng::ui::ScrollSnap> carousel(snap);
    for (int i = 0; i < carousel->ItemCount(); ++i) {
        // Fetched on every pass, since a pass may resume after a wait and the unlocker may have
        // changed meanwhile.
        const HeroUnlocker* heroes = HeroUnlocker::Instance();
        const eng::ui::RectTransform* item = carousel->items[static_cast<size_t>(i)].Get();
        const HeroUIModule* card = item ? item->gameObject()->GetComponent<HeroUIModule>() : nullptr;
        // With fewer than two unlocked heroes there is nowhere to scroll, so every item is
        // skipped.
        if (!heroes || !card || heroes->unlockedCharacters.size() < 2) continue;
        // In the last-used mode `hero` is ignored and ownership is not asked; a named hero must
        // also be owned.
        const bool match = lastUnlockedOrUsed ? card->hero == heroes->lastCharacterUnlockedOrUsed
                                              : card->hero == hero && heroes->IsCharacterOwned(hero);
        if (!match) continue;
        co_yield eng::WaitForSeconds{kScrollDelay};
        if (!carousel.Get()) co_return;
        carousel->ScrollToItem(i);
    }
}

// ---------------------------------------------------------------- lifetime

void MainMenuUI::OnEnable() {
    if (eng::ui::Button* button = refs.startButton.Get()) {
        button->onClick.Add<&MainMenuUI::PlayOnClick>(this);
        // Remembers the button the handler was added to, so `OnDisable` removes it from that same
        // one even if `refs` has been set anew.
        listenedPlay_ = button;
    }
}

void MainMenuUI::OnDisable() {
    if (eng::ui::Button* button = listenedPlay_.Get()) button->onClick.Remove<&MainMenuUI::PlayOnClick>(this);
    // Cleared so that a second disable finds nothing to remove.
    listenedPlay_.Reset();
}

void MainMenuUI::OnDestroy() {
    if (!tokenSubscribed_) return;
    // At a scene's unload the notification manager may already be gone.
    if (NotificationManager* notifications = NotificationManager::InstanceIfPresent())
        notifications->FCMTokenChanged.Remove<&MainMenuUI::OnFcmTokenChanged>(this);
}

}  // namespace game
