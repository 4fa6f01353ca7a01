/*
 * Keeps the inventory that both shops share and moves tiles from locked to unlocked. The unlock
 * paths, whether bought, granted or restored, end in `Unlock`, which records the tile, switches
 * its toggle on and takes it out of `unlockableItems`. Toggle changes come back through
 * `ToggleItem`, which updates the saved flag and raises `OnItemSelected`. A build must fill
 * `allItems` and `unlockableItems` before `RestoreSavedItems`, and `ApplySavedFlags` must follow
 * that. The free functions hold the level-end draw and the price rule.
 */
#include "game/economy/ItemShopBase.h"

#include <algorithm>

#include "eng/Engine.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/LevelManager.h"
#include "game/services/ABManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/HapticManager.h"

namespace game {

namespace {

// The mission a bought random unlock advances.
constexpr const char* kUnlockItemMission = "UnlkItm";

}  // namespace

ShopItem* DrawLevelEndItem(const UnlockableLists& lists, bool anythingUnlocked) {
    std::vector<const std::vector<eng::Handle<ShopItem>>*> candidates;
    // Empty lists are left out, so the second draw below has at least one tile to pick from.
    for (const auto& list : lists)
        if (!list.empty()) candidates.push_back(&list);
    if (candidates.empty()) return nullptr;

    const ABManager* ab = ABManager::Instance();
    // Without an `ABManager` the first reward is item number 4. An id of 0 or less turns the fixed
    // reward off and leads to the random draw.
    const int64_t firstId = ab ? ab->FirstItemReward() : 4;
    const LevelManager* levels = LevelManager::Instance();
    const int levelIndex = levels ? levels->CurrentLevelIndex() : 0;
    if (firstId <= 0 || anythingUnlocked || levelIndex > 4) {
        // 10,000 ticks make a millisecond, so the seed is a number from 0 to 999.
        const int64_t millisecond = eng::Clock::Now().Ticks() / 10'000 % 1'000;
        eng::Random::InitState(static_cast<int32_t>(millisecond));
        // The list is drawn first, so tiles in short lists come up more often: with lists of 1 and
        // 4 tiles, the single tile has a chance of 1/2 and each of the others 1/8.
        const auto& list = *candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
        return list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))].Get();
    }
    // Stays null when the named item is not among the locked tiles; there is no fall-back to a
    // random one. If several tiles carry the id, the last one found wins.
    ShopItem* match = nullptr;
    for (const auto& list : lists)
        for (const auto& tile : list)
            if (ShopItem* t = tile.Get(); t && static_cast<int64_t>(t->id) == firstId) match = t;
    return match;
}

bool RemoveUnlockable(UnlockableLists& lists, const ShopItem* tile) {
    bool removed = false;
    // `|=` does not short-circuit, so every list is searched even after a hit.
    for (auto& list : lists) removed |= std::erase_if(list, [tile](const auto& h) { return h.Get() == tile; }) > 0;
    return removed;
}

int RandomItemPrice(float priceIncrease, int multiplier) {
    // With an increase of 0.5 and a multiplier of 2 this gives 700 × 0.5 × 2 + 700 = 1400; with an
    // increase of 0 it stays 700.
    const float price = 700.0f * priceIncrease * static_cast<float>(multiplier) + 700.0f;
    return static_cast<int>(price);
}

int RaiseRandomItemPrice() {
    PlayerCurrency* wallet = PlayerCurrency::Instance();
    if (!wallet) return 700;
    const ABManager* ab = ABManager::Instance();
    const float increase = ab ? ab->RandomItemPriceIncreaseValue() : 0.0f;
    const int multiplier = wallet->RandomItemPriceMultiplier();
    const int price = RandomItemPrice(increase, multiplier);
    wallet->SetRandomItemLastPrice(price);
    // The price above uses the multiplier from before this step. With an increase of 0.5 and a
    // multiplier starting at 1, successive calls give 1050, 1400, 1750 and then 1750 again, as the
    // multiplier stops at 3.
    if (multiplier != 3) wallet->SetRandomItemPriceMultiplier(multiplier + 1);
    return price;
}

// Entry 2 is stored under "unlockedItem_2" and "unlockedItem_2_isActive". Changing either form
// would cut existing saves off from their items.
std::string ItemShopBase::UnlockedItemKey(int index) { return "unlockedItem_" + std::to_string(index); }

std::string ItemShopBase::UnlockedItemActiveKey(int index) { return UnlockedItemKey(index) + "_isActive"; }

void ItemShopBase::LoadSavedItems(int count) {
    for (int i = 0; i < count; ++i) {
        const auto id = static_cast<ItemID>(eng::Prefs::GetInt(UnlockedItemKey(i), 0));
        unlockedItemsIDs.Add(id, eng::Prefs::GetInt(UnlockedItemActiveKey(i), 0) == 1);
    }
}

void ItemShopBase::SaveItems() const {
    // Entries beyond this count are not erased, so after a shorter list is saved, only the count
    // tells which entries are current.
    eng::Prefs::SetInt(kOwnedItemsCountKey, static_cast<int>(unlockedItems.size()));
    for (size_t i = 0; i < unlockedItems.size(); ++i) {
        eng::Prefs::SetInt(UnlockedItemKey(static_cast<int>(i)), static_cast<int>(unlockedItems[i].id));
        eng::Prefs::SetInt(UnlockedItemActiveKey(static_cast<int>(i)), unlockedItems[i].isActive ? 1 : 0);
    }
}

// `unlockedItemsIDs` is left alone on purpose of the order of calls: it is loaded before the
// build, and `RestoreSavedItems` still needs it.
void ItemShopBase::ClearInventory() {
    unlockedItems.clear();
    unlockableItems.clear();
    allItems.clear();
    xMasItems.clear();
}

void ItemShopBase::ListenToToggle(ShopItem& tile) {
    if (ShopToggle* toggle = tile.toggleIsActive.Get())
        toggle->onValueChanged.Add(this, [this, t = eng::Handle<ShopItem>(&tile)](bool) {
            if (ShopItem* shown = t.Get()) ToggleItem(shown);
        });
}

void ItemShopBase::AddTile(ShopItem& tile, bool xMas) {
    allItems.push_back(&tile);
    if (xMas) xMasItems.push_back(&tile);
}

void ItemShopBase::UnlockItem(ShopItem* tile, bool sendAnalytics) { Unlock(tile, sendAnalytics, true); }

// Appends without looking for an earlier entry, so callers pass a tile that is not in
// `unlockedItems` yet.
void ItemShopBase::Unlock(ShopItem* tile, bool sendAnalytics, bool save) {
    if (!tile) return;
    ShopToggle* toggle = tile->toggleIsActive.Get();
    if (toggle) toggle->interactable = true;
    tile->SetUnlockedStatus(true);
    // Recorded before the toggle is switched on, so that `ToggleItem` finds the entry and sets its
    // flag. A toggle that is on already, as on the free first tile, raises no change; its flag is
    // therefore taken from `isOn` here.
    unlockedItems.push_back(UnlockedItem{tile->id, toggle && toggle->isOn(), tile});
    if (toggle) toggle->SetIsOn(true);
    RemoveUnlockable(unlockableItems, tile);
    if (sendAnalytics)
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->NewItemUnlocked(tile->id);
    // Comes last, so the listener that writes the save sees the new entry with its flag set.
    if (save) ItemUnlockedToSave.Invoke();
}

// Each unlock switches its toggle on, so what is worn afterwards need not match the save. The
// loaded flags in `unlockedItemsIDs` stay untouched for `ApplySavedFlags`. Ids without a tile are
// skipped.
void ItemShopBase::RestoreSavedItems() {
    for (const UnlockedItem& saved : unlockedItemsIDs) {
        const auto it = std::ranges::find_if(allItems, [&](const auto& h) { return h.Get() && h->id == saved.id; });
        if (it == allItems.end()) continue;
        Unlock(it->Get(), false, false);
    }
}

void ItemShopBase::ToggleItem(ShopItem* tile) {
    const ShopToggle* toggle = tile->toggleIsActive.Get();
    const bool on = toggle && toggle->isOn();
    for (UnlockedItem& unlocked : unlockedItems)
        if (unlocked.tile.Get() == tile) unlocked.isActive = on;
    // Raised for a tile without an entry too, such as the free first one: its change is shown but
    // no flag is stored.
    OnItemSelected.Invoke(tile->id, on);
}

void ItemShopBase::ApplySavedFlags() {
    for (const UnlockedItem& saved : unlockedItemsIDs) {
        // Handlers of `OnItemSelected` must not unlock items during this loop, since appending to
        // `unlockedItems` would invalidate its iterators.
        for (const UnlockedItem& unlocked : unlockedItems) {
            ShopItem* tile = unlocked.tile.Get();
            if (!tile || unlocked.id != saved.id) continue;
            ShopToggle* toggle = tile->toggleIsActive.Get();
            // A change reaches `ToggleItem` through the toggle; an unchanged toggle is announced once all the same.
            if (toggle && toggle->isOn() != saved.isActive)
                toggle->SetIsOn(saved.isActive);
            else
                ToggleItem(tile);
        }
    }
}

// Reads the toggles rather than the `isActive` flags, so a worn free tile counts although it has
// no entry.
std::vector<ItemID> ItemShopBase::GetEquipedItems() const {
    std::vector<ItemID> equipped;
    for (const auto& handle : allItems)
        if (const ShopItem* tile = handle.Get())
            if (const ShopToggle* toggle = tile->toggleIsActive.Get(); toggle && toggle->isOn())
                equipped.push_back(tile->id);
    return equipped;
}

bool ItemShopBase::HasUnlockables(int list) const {
    return list >= 0 && list < static_cast<int>(unlockableItems.size()) &&
           !unlockableItems[static_cast<size_t>(list)].empty();
}

bool ItemShopBase::PayForRandomItem() {
    PlayerCurrency* wallet = PlayerCurrency::Instance();
    // The price is passed as a change of balance, hence the minus sign: -700 for a price of 700.
    // Nothing is counted or charged before this check passes.
    if (!wallet || !wallet->CheckIfEnoughGems(-basicPrice)) return false;
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    if (AchievementManager* missions = AchievementManager::Instance())
        missions->AddAchievementProgress(kUnlockItemMission, 1);
    // Charged before the unlock saves the game, so a save holds the item and its price together.
    wallet->AddDirectCurrrency(-basicPrice, true);
    return true;
}

bool ItemShopBase::UnlockRandomFrom(int list, float popUpSeconds) {
    if (!HasUnlockables(list)) return false;
    const auto& tiles = unlockableItems[static_cast<size_t>(list)];
    // Copies the pointer out of the list, because `UnlockItem` erases the tile from the very list
    // that `tiles` refers to.
    ShopItem* tile = tiles[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(tiles.size())))].Get();
    if (!tile) return false;
    if (PopUp* popup = popUp.Get()) popup->SetItemIcon(tile->UnlockedSprite());
    UnlockItem(tile, true);
    StartRoutine(PopUpRoutine(popUpSeconds));
    return true;
}

eng::Coroutine ItemShopBase::PopUpRoutine(float seconds) {
    if (PopUp* popup = popUp.Get()) popup->gameObject()->SetActive(true);
    co_yield eng::WaitForSeconds{seconds};
    // Looked up again because the popup may have been destroyed during the wait.
    if (PopUp* popup = popUp.Get()) popup->TurnOffPopUp();
}

bool ItemShopBase::UnlockLocked(ItemID id) {
    for (const auto& list : unlockableItems)
        for (const auto& handle : list)
            if (ShopItem* tile = handle.Get(); tile && tile->id == id) {
                UnlockItem(tile, true);
                // Must return at once: `UnlockItem` has just erased from the list being looped
                // over.
                return true;
            }
    return false;
}

ShopItem* ItemShopBase::DrawAnyLocked(bool reseedFromClock) const {
    // Pooling the tiles gives each the same chance: lists of 1 and 4 tiles give 1/5 each.
    std::vector<ShopItem*> all;
    for (const auto& list : unlockableItems)
        for (const auto& tile : list)
            if (ShopItem* t = tile.Get()) all.push_back(t);
    if (all.empty()) return nullptr;
    if (reseedFromClock) eng::Random::InitState(static_cast<int32_t>(static_cast<uint32_t>(eng::Clock::Now().Ticks())));
    return all[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(all.size())))];
}

// The free first tile is not in `unlockedItems`, so wearing it alone still counts as nothing
// unlocked.
ShopItem* ItemShopBase::DrawForLevelEnd() const { return DrawLevelEndItem(unlockableItems, !unlockedItems.empty()); }

}  // namespace game
