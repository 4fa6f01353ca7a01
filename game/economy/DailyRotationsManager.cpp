/*
 * Runs the shop's free gems, gem squares and loot box, each held to a daily limit by day numbers
 * saved in Prefs. The start settles the loot-box tier, and a short delay later
 * UpdateDailyRotations brings the saved state to the buttons and badges; the countdown calls it
 * again when the local date changes. A claim pays the wallet, saves what was taken and then
 * updates the widgets. Opening a loot box also starts a coroutine, and both its end and the
 * disabling of the panel pass through EndOpening.
 */
#include "game/economy/DailyRotationsManager.h"

#include <cstdio>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Show.h"
#include "game/economy/ItemShop.h"
#include "game/economy/PlayerCurrency.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "meta/runtime/DayManager.h"
#include "sdk/core/Analytics.h"

namespace game {

namespace {

// The granted item's routine when no new-item screen is handed down: it ends at once.
eng::Coroutine NothingShown() { co_return; }

void PlayUiSound(SoundType type) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfxOneShot(SoundContext::UI, type);
}

// A stored day number; absent reads as before every day.
bool StoredBefore(const char* key, int today) { return !eng::Prefs::HasKey(key) || eng::Prefs::GetInt(key) < today; }

}  // namespace

int DailyRotationsManager::Today() const {
    const meta::DayManager* days = dayManager.Get();
    // The scene hands the day manager over; a rotation built without one (a bare shop) reads day 1.
    if (!days) days = meta::DayManager::InstanceIfPresent();
    return days ? days->TotalDays() : 1;
}

void DailyRotationsManager::OnStart() {
    SetupLootBox();
    StartRoutine(DelayedUpdate());
}

eng::Coroutine DailyRotationsManager::DelayedUpdate() {
    co_yield eng::WaitForSeconds{0.09f};
    UpdateDailyRotations();
}

void DailyRotationsManager::OnUpdate() { UpdateFreeGemsTimer(); }

void DailyRotationsManager::OnDisable() {
    // Closing the shop stops the opening's routine: what it hid comes back now, and the box is already paid and
    // taken, so it cannot be paid again.
    if (opening_) EndOpening();
}

void DailyRotationsManager::UpdateDailyRotations() {
    // Marks this local date as handled. Left stale, it would make UpdateFreeGemsTimer repeat the
    // whole refresh on each update while the countdown runs.
    checkedDate_ = eng::Clock::Now().Date().Ticks();
    SetFreeGemsAvailableOrNot(CheckIfFreeGemsAvailable());
    CheckSquareTaken();
    SetLootBoxAvailableOrNot(CheckIfLootBoxAvailable());
    RefreshMenuNotification();
}

void DailyRotationsManager::RefreshMenuNotification() {
    eng::Show(menuNotificationIcon, CheckIfMenuNotificationEnabled());
}

bool DailyRotationsManager::CheckIfFreeGemsAvailable() const { return StoredBefore(kFreeGemsLastDayTaken, Today()); }

void DailyRotationsManager::SetFreeGemsAvailableOrNot(bool available) {
    if (eng::ui::Button* button = freeGemsButton.Get()) button->interactable = available;
    eng::Show(freeGemsNotif, available);
    freeGemsIsInTimer = !available;
    // No clock second equals -1, so the next countdown update writes the label even within a
    // second already shown.
    shownSecond_ = -1;
    if (available)
        if (eng::ui::Label* label = timerText.Get()) label->SetText("FREE");
}

void DailyRotationsManager::UpdateFreeGemsTimer() {
    const eng::ui::Button* button = freeGemsButton.Get();
    if (!freeGemsIsInTimer || !button || !button->gameObject()->activeInHierarchy()) return;
    const eng::DateTime now = eng::Clock::Now();
    const int64_t second = now.Ticks() / eng::DateTime::TicksPerSecond;
    // The label is written only when the second shown changes.
    if (second == shownSecond_) return;
    shownSecond_ = second;
    // The date change only prompts a new check. Today() still decides what is free, so if the day
    // number has not moved on, the gems stay in the timer and the countdown below is written as
    // usual.
    if (checkedDate_ >= 0 && now.Date().Ticks() != checkedDate_) {
        // Midnight passed while the panel was open: a new day's rotation.
        UpdateDailyRotations();
        if (!freeGemsIsInTimer) return;
    }
    eng::ui::Label* label = timerText.Get();
    if (!label) return;
    if (button->interactable) {
        label->SetText("FREE");
        return;
    }
    char text[40];
    // Counts down to the last second of the day: 21:15:30 shows 02:44:29, and 23:59:59 shows
    // 00:00:00. Subtracting from 23, 59 and 59 needs no borrowing between the fields.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", 23 - now.Hour(), 59 - now.Minute(), 59 - now.Second());
    label->SetText(text);
}

void DailyRotationsManager::GetFreeGems() {
    if (!CheckIfFreeGemsAvailable()) return;
    if (PlayerCurrency* wallet = PlayerCurrency::Instance()) wallet->IncreaseCurrency(kFreeGems, false);
    if (eng::ParticleSystem* vfx = gemsVfx.Get()) vfx->Play();
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerSuccess();
    // Must be saved before the refresh, which reads this key: in the other order the button would
    // stay enabled and show FREE after the claim.
    eng::Prefs::SetInt(kFreeGemsLastDayTaken, Today());
    UpdateDailyRotations();
    PlayUiSound(SoundType::UI_ClickClaimBuy);
    sdk::Analytics::DesignEvent(kFreeGemsEvent, nullptr);
}

void DailyRotationsManager::CheckSquareTaken() {
    const int today = Today();
    // On a new day the saved count is zeroed too, so the read below returns 0; later on the same
    // day that read restores the squares already claimed.
    if (StoredBefore(kLastDayRVSquareTaken, today)) {
        SetCurrentSquareTaken(0);
        eng::Prefs::SetInt(kLastDayRVSquareTaken, today);
    }
    SetCurrentSquareTaken(eng::Prefs::GetInt(kRVSquaresTaken, 0));
}

void DailyRotationsManager::SetCurrentSquareTaken(int count) {
    // A damaged store holds anything: the count stays within the three squares.
    count = count < 0 ? 0 : (count > 3 ? 3 : count);
    currentSquaresTaken = count;
    eng::Prefs::SetInt(kRVSquaresTaken, count);
    // With a count of 2, squares 0 and 1 show and the video button stays on; with 3, all three
    // indices pass, the button goes off and the notice for tomorrow appears.
    for (size_t i = 0; i < squares.size(); ++i) eng::Show(squares[i], static_cast<int>(i) < count);
    if (eng::ui::Button* button = rvGemsButton.Get()) button->interactable = count < 3;
    eng::Show(rvGo, count < 3);
    eng::Show(rvGemsNotif, count < 3);
    eng::Show(rvAvailableTomorrowGo, count > 2);
}

void DailyRotationsManager::GetGemsFromRVSquare() {
    const int taken = currentSquaresTaken;
    // The count before the claim picks the reward: 0 pays 100, 1 pays 250 and 2 pays 500. At 3 the
    // call returns without paying.
    if (taken < 0 || taken >= static_cast<int>(kSquareGems.size())) return;
    if (PlayerCurrency* wallet = PlayerCurrency::Instance())
        wallet->IncreaseCurrency(kSquareGems[static_cast<size_t>(taken)], false);
    if (eng::ParticleSystem* vfx = gemsVfx.Get()) vfx->Play();
    SetCurrentSquareTaken(taken + 1);
    RefreshMenuNotification();
    PlayUiSound(SoundType::UI_ClickClaimBuy);
}

void DailyRotationsManager::SetupLootBox() {
    if (!eng::Prefs::HasKey(kCurrentLootBox)) {
        SetCurrentLootBox(0);
        return;
    }
    const int stored = eng::Prefs::GetInt(kCurrentLootBox);
    // A tier saved on an earlier day moves up by one; from tier 2 this gives 3, which
    // SetCurrentLootBox turns into 0. That call also saves today's number, so another start on the
    // same day keeps the tier.
    SetCurrentLootBox(StoredBefore(kLastDayLootbox, Today()) ? stored + 1 : stored);
}

void DailyRotationsManager::SetCurrentLootBox(int tier) {
    // Past the last tier (or a damaged value) the cycle starts again.
    currentLootBox = tier >= 0 && tier < 3 ? tier : 0;
    for (size_t i = 0; i < lootBoxesVisuals.size(); ++i)
        eng::Show(lootBoxesVisuals[i], static_cast<int>(i) == currentLootBox);
    if (eng::ui::Label* label = rewardsTMP.Get())
        label->SetText(eng::Format("{0} Gems - {1}% Item", gemsRewards[static_cast<size_t>(currentLootBox)],
                                   itemChances[static_cast<size_t>(currentLootBox)]));
    eng::Prefs::SetInt(kCurrentLootBox, currentLootBox);
    eng::Prefs::SetInt(kLastDayLootbox, Today());
}

bool DailyRotationsManager::CheckIfLootBoxAvailable() const { return StoredBefore(kLootBoxLastDayTaken, Today()); }

void DailyRotationsManager::SetLootBoxAvailableOrNot(bool available) {
    if (eng::ui::Button* button = lootBoxButton.Get()) button->interactable = available;
    eng::Show(rvLootbox, available);
    eng::Show(availableTomorrowLootbox, !available);
    eng::Show(lootBoxNotif, available);
}

void DailyRotationsManager::GetLootboxReward() {
    // The saved day refuses a second claim today. The flag also refuses one if the day number
    // moves on during an opening, which would start a second routine over the first.
    if (opening_ || !CheckIfLootBoxAvailable()) return;
    const int tier = currentLootBox;
    // Taken when it pays: closing the shop or leaving the game during the opening cannot pay it twice.
    if (PlayerCurrency* wallet = PlayerCurrency::Instance())
        wallet->IncreaseCurrency(gemsRewards[static_cast<size_t>(tier)], false);
    eng::Prefs::SetInt(kLootBoxLastDayTaken, Today());
    SetLootBoxAvailableOrNot(false);
    opening_ = true;
    // Kept in a field because EndOpening can also run from OnDisable, where the routine's own
    // argument is out of reach.
    openingTier_ = tier;
    eng::Show(bottomBarMenu, false);
    if (ShopScrollRect* scroll = scrollRect.Get()) scroll->vertical = false;
    StartRoutine(LootboxRoutine(tier));
}

eng::Coroutine DailyRotationsManager::LootboxRoutine(int tier) {
    if (tier < static_cast<int>(cardsPackOpeningVfx.size()))
        eng::Show(cardsPackOpeningVfx[static_cast<size_t>(tier)], true);
    co_yield eng::WaitForSeconds{2.0f};
    PlayUiSound(SoundType::UI_ClickClaimBuy);
    co_yield eng::WaitForSeconds{2.0f};
    PlayUiSound(SoundType::UI_HeroUnlock);
    const int roll = eng::Random::Range(0, 100);
    // A chance of 10 wins on rolls 0 to 9 and loses from 10 up; the strict comparison means a
    // chance of 0 never wins.
    if (itemChances[static_cast<size_t>(tier)] > static_cast<float>(roll)) {
        // No value means that nothing was granted, so the wait and the second unlock sound are
        // skipped and the opening goes on to its end.
        if (std::optional<eng::Coroutine> claim = UnlockRandomItem()) {
            co_yield std::move(*claim);
            PlayUiSound(SoundType::UI_HeroUnlock);
        }
    }
    co_yield eng::WaitForSeconds{0.33f};
    EndOpening();
}

// Undoes what GetLootboxReward and the routine changed on screen. Availability is read again, not
// assumed: the box stays off on the day it was taken, but comes back on if the day number moved on
// during the opening.
void DailyRotationsManager::EndOpening() {
    opening_ = false;
    if (openingTier_ < static_cast<int>(cardsPackOpeningVfx.size()))
        eng::Show(cardsPackOpeningVfx[static_cast<size_t>(openingTier_)], false);
    eng::Show(bottomBarMenu, true);
    if (ShopScrollRect* scroll = scrollRect.Get()) scroll->vertical = true;
    SetLootBoxAvailableOrNot(CheckIfLootBoxAvailable());
    RefreshMenuNotification();
}

std::optional<eng::Coroutine> DailyRotationsManager::UnlockRandomItem() {
    ItemShop* shop = itemShopSource ? itemShopSource() : nullptr;
    ShopItem* tile = shop ? shop->ChooseRandomItem() : nullptr;
    if (!tile) return std::nullopt;
    // The grant comes before the screen's routine is returned, so closing the shop while the item
    // is shown does not lose it.
    shop->UnlockBonusItem(tile->id);
    eng::Debug::Log(eng::Format("Unlocked random item {0}", ItemIDName(tile->id)));
    // A routine that ends at once, not an empty result, tells the caller that an item was still
    // granted.
    if (!grantedItemScreen) return NothingShown();
    return grantedItemScreen(tile);
}

}  // namespace game
