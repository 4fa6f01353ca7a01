#include "game/economy/ItemShopV3.h"

#include <algorithm>
#include <string>

#include "eng/core/Random.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/ShopTiles.h"
#include "game/economy/ToggleInteractions.h"
#include "game/services/HapticManager.h"

namespace game {

eng::Handle<ItemShopV3> ItemShopV3::instance;

void ItemShopV3::OnCreate() { instance = this; }

void ItemShopV3::OnEnable() {
    if (eng::ui::RectTransform* content = scrollContent.Get()) content->transform()->SetLocalPosition({});
}

void ItemShopV3::Init() {
    instance = this;
    unlockedItems.clear();
    unlockableItems.clear();
    allItems.clear();
    xMasItems.clear();
    const auto collect = [](const eng::Handle<eng::Transform>& root, std::vector<eng::Handle<ShopItemV2>>& out) {
        out.clear();
        if (const eng::Transform* r = root.Get())
            for (ShopItemV2* tile : r->gameObject()->GetComponentsInChildren<ShopItemV2>(true)) out.push_back(tile);
    };
    collect(weaponsItemsRoot, weaponsItems);
    collect(hatsItemsRoot, hatsItems);
    collect(backpacksItemsRoot, backpacksItems);
    const std::vector<eng::Handle<ShopItemV2>>* sections[kSections] = {&weaponsItems, &hatsItems, &backpacksItems};
    // The saved items are unlocked in the order they were unlocked, which the next save keeps.
    built_ = true;
    for (int s = 0; s < kSections; ++s) {
        std::vector<eng::Handle<ShopItem>> working;
        const auto& tiles = *sections[s];
        for (size_t i = 0; i < tiles.size(); ++i)
            if (ShopItemV2* tile = tiles[i].Get()) SetupItem(tile, s, static_cast<int>(i), working);
        unlockableItems.push_back(std::move(working));
    }
    for (const UnlockedItem& saved : unlockedItemsIDs) {
        const auto it = std::ranges::find_if(allItems, [&](const auto& h) { return h.Get() && h->id == saved.id; });
        if (it == allItems.end() || !it->Get()) continue;
        ShopItem* tile = it->Get();
        // Re-unlocking what the store already holds saves nothing: the stored flags wait for `LoadActiveItems`.
        Unlock(tile, false, false);
    }
    CheckIfUnlockablesAvailable();
}

void ItemShopV3::SetupItem(ShopItemV2* tile, int section, int position,
                           std::vector<eng::Handle<ShopItem>>& workingList) {
    ShopToggle* toggle = tile->toggleIsActive.Get();
    if (toggle)
        toggle->onValueChanged.Add(this, [this, t = eng::Handle<ShopItem>(tile)](bool) {
            if (ShopItem* shown = t.Get()) ToggleItem(shown);
        });
    const bool saved = unlockedItemsIDs.Contains(tile->id);
    if (position == 0) {
        tile->InitItem({}, true, section);
        if (toggle) toggle->SetIsOn(true);
    } else {
        tile->InitItem({}, saved, section);
        // A saved tile is unlocked after every section is set up, in the saved order.
        if (!saved) {
            workingList.push_back(tile);
            if (ToggleInteractions* interactions = tile->gameObject()->GetComponent<ToggleInteractions>())
                interactions->NotUnlockedToggle();
        }
    }
    if (tile->xMas) std::erase_if(workingList, [tile](const auto& h) { return h.Get() == tile; });
    allItems.push_back(tile);
    if (tile->xMas) xMasItems.push_back(tile);
}

void ItemShopV3::UnlockItem(ShopItem* tile, bool sendAnalytics) { Unlock(tile, sendAnalytics, true); }

void ItemShopV3::Unlock(ShopItem* tile, bool sendAnalytics, bool save) {
    if (!tile) return;
    shop_tiles::MarkUnlocked(*tile, unlockedItems);
    RemoveUnlockable(unlockableItems, tile);
    if (shop_tiles::ReportUnlock(tile->id, sendAnalytics, save)) ItemUnlockedToSave.Invoke();
}

void ItemShopV3::ToggleItem(ShopItem* tile) {
    // The saved flags follow the toggles.
    OnItemSelected.Invoke(tile->id, shop_tiles::FollowToggle(*tile, unlockedItems));
}

bool ItemShopV3::SectionHasUnlockables(int section) const {
    return section >= 0 && section < static_cast<int>(unlockableItems.size()) &&
           !unlockableItems[static_cast<size_t>(section)].empty();
}

void ItemShopV3::HideSectionButton(int section) {
    if (section < 0 || section >= kSections) return;
    if (eng::GameObject* button = unlockButtons[static_cast<size_t>(section)].Get()) button->SetActive(false);
}

void ItemShopV3::RandomItemWithCrystalOnClick(int section) {
    if (!SectionHasUnlockables(section)) {
        // Nothing left to sell in the section: no charge, no mission, and its button goes.
        HideSectionButton(section);
        return;
    }
    PlayerCurrency* wallet = PlayerCurrency::Instance();
    if (wallet && wallet->CheckIfEnoughGems(-basicPrice)) {
        if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
        if (AchievementManager* missions = AchievementManager::Instance())
            missions->AddAchievementProgress("UnlkItm", 1);
        wallet->AddDirectCurrrency(-basicPrice, true);
        UnlockRandomItem(section);
    } else if (eng::GameObject* offer = rvProposal.Get()) {
        offer->SetActive(true);
    }
    const std::string price = std::to_string(RaiseRandomItemPrice());
    for (const auto& text : unlockButtonTexts)
        if (eng::ui::Label* label = text.Get()) label->SetText(price);
}

void ItemShopV3::UnlockRandomItem(int section) {
    if (!SectionHasUnlockables(section)) return;
    auto& list = unlockableItems[static_cast<size_t>(section)];
    ShopItem* tile = list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))].Get();
    if (!tile) return;
    if (PopUp* popup = popUp.Get()) popup->SetItemIcon(tile->UnlockedSprite());
    UnlockItem(tile, true);
    StartRoutine(PopUpRoutine());
    if (!SectionHasUnlockables(section)) HideSectionButton(section);
    CheckIfUnlockablesAvailable();
}

eng::Coroutine ItemShopV3::PopUpRoutine() {
    if (PopUp* popup = popUp.Get()) popup->gameObject()->SetActive(true);
    co_yield eng::WaitForSeconds{3.0f};
    if (PopUp* popup = popUp.Get()) popup->TurnOffPopUp();
}

void ItemShopV3::CheckIfUnlockablesAvailable() {
    if (!SectionHasUnlockables(0)) NoMoreWeaponsToUnlock();
    if (!SectionHasUnlockables(1)) NoMoreHatsToUnlock();
    if (!SectionHasUnlockables(2)) NoMoreBackpacksToUnlock();
}

namespace {

void CloseUp(const std::vector<eng::Handle<eng::ui::RectTransform>>& moved, eng::ui::RectTransform* content,
             float offset) {
    for (const auto& element : moved)
        if (eng::ui::RectTransform* r = element.Get()) r->anchoredPosition.y += offset;
    if (content) content->sizeDelta.y -= offset;
}

}  // namespace

void ItemShopV3::NoMoreWeaponsToUnlock() {
    HideSectionButton(0);
    if (noMoreWeaponsDone_) return;
    noMoreWeaponsDone_ = true;
    CloseUp(noMoreWeaponsTransformsToGoUp, scrollContent.Get(), offsetWhenNoMoreUnlockables);
}

void ItemShopV3::NoMoreHatsToUnlock() {
    HideSectionButton(1);
    if (noMoreHatsDone_) return;
    noMoreHatsDone_ = true;
    CloseUp(noMoreHatsTransformsToGoUp, scrollContent.Get(), offsetWhenNoMoreUnlockables);
}

void ItemShopV3::NoMoreBackpacksToUnlock() {
    HideSectionButton(2);
    if (noMoreBackpacksDone_) return;
    noMoreBackpacksDone_ = true;
    CloseUp({}, scrollContent.Get(), offsetWhenNoMoreUnlockables);
}

void ItemShopV3::LoadActiveItems() {
    for (const UnlockedItem& saved : unlockedItemsIDs) {
        for (const UnlockedItem& unlocked : unlockedItems) {
            ShopItem* tile = unlocked.tile.Get();
            if (!tile || unlocked.id != saved.id) continue;
            ShopToggle* toggle = tile->toggleIsActive.Get();
            if (toggle && toggle->isOn() != saved.isActive)
                toggle->SetIsOn(saved.isActive);
            else
                ToggleItem(tile);
        }
    }
    CheckIfUnlockablesAvailable();
}

std::vector<ItemID> ItemShopV3::GetEquipedItems() const { return shop_tiles::Equipped(allItems); }

void ItemShopV3::UnlockBonusItem(ItemID id) {
    for (const auto& list : unlockableItems)
        for (const auto& handle : list)
            if (ShopItem* tile = handle.Get(); tile && tile->id == id) {
                UnlockItem(tile, true);
                CheckIfUnlockablesAvailable();
                return;
            }
}

void ItemShopV3::UnlockChristmasItems() {
    for (const auto& handle : xMasItems)
        if (ShopItem* tile = handle.Get(); tile && !tile->isUnlocked) UnlockItem(tile, false);
}

ShopItem* ItemShopV3::ChooseRandomItem() {
    std::vector<ShopItem*> all;
    for (const auto& list : unlockableItems)
        for (const auto& tile : list)
            if (ShopItem* t = tile.Get()) all.push_back(t);
    if (all.empty()) return nullptr;
    return all[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(all.size())))];
}

ShopItem* ItemShopV3::GetRandomItem() { return DrawLevelEndItem(unlockableItems, !unlockedItems.empty()); }

void ItemShopV3::GoBackToMainMenuOnClick() { BackPressed.Invoke(); }

}  // namespace game
