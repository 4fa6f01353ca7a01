#include "game/economy/ItemShop.h"

#include <algorithm>
#include <string>

#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/scene/Facades.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/ItemShopV3.h"
#include "game/economy/ModelItems.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/ShopTiles.h"
#include "game/gameplay/LevelManager.h"
#include "game/services/ABManager.h"
#include "game/services/HapticManager.h"

namespace game {

eng::Handle<ItemShop> ItemShop::instance;

namespace {

// The mission a random unlock advances.
constexpr const char* kUnlockItemMission = "UnlkItm";
// The preview model's turn per tab, degrees about the vertical axis.
constexpr float kTabAngles[] = {230.0f, 120.0f, 30.0f};

bool EquipmentShopV3() {
    const ABManager* ab = ABManager::Instance();
    return ab && ab->EquipmentShopV3();
}

// The third shop, when it is the live one and built: rewards go there instead of to the tabbed shop, which is then
// never built.
ItemShopV3* LiveV3Shop(const ItemShop& tabbed) {
    if (tabbed.IsBuilt() || !EquipmentShopV3()) return nullptr;
    ItemShopV3* v3 = ItemShopV3::instance.Get();
    return v3 && v3->IsBuilt() ? v3 : nullptr;
}

}  // namespace

ShopItem* DrawLevelEndItem(const UnlockableLists& lists, bool anythingUnlocked) {
    std::vector<const std::vector<eng::Handle<ShopItem>>*> candidates;
    for (const auto& list : lists)
        if (!list.empty()) candidates.push_back(&list);
    if (candidates.empty()) return nullptr;

    const ABManager* ab = ABManager::Instance();
    const int64_t firstId = ab ? ab->FirstItemReward() : 4;
    const LevelManager* levels = LevelManager::Instance();
    const int levelIndex = levels ? levels->CurrentLevelIndex() : 0;
    if (firstId <= 0 || anythingUnlocked || levelIndex > 4) {
        const int64_t millisecond = eng::Clock::Now().Ticks() / 10'000 % 1'000;
        eng::Random::InitState(static_cast<int32_t>(millisecond));
        const auto& list = *candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))];
        return list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))].Get();
    }
    ShopItem* match = nullptr;
    for (const auto& list : lists)
        for (const auto& tile : list)
            if (ShopItem* t = tile.Get(); t && static_cast<int64_t>(t->id) == firstId) match = t;
    return match;
}

bool RemoveUnlockable(UnlockableLists& lists, const ShopItem* tile) {
    bool removed = false;
    for (auto& list : lists) removed |= std::erase_if(list, [tile](const auto& h) { return h.Get() == tile; }) > 0;
    return removed;
}

int RandomItemPrice(float priceIncrease, int multiplier) {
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
    if (multiplier != 3) wallet->SetRandomItemPriceMultiplier(multiplier + 1);
    return price;
}

void ItemShop::OnCreate() { instance = this; }

void ItemShop::Init() {
    instance = this;
    spawnedItems.clear();
    unlockedItems.clear();
    allItems.clear();
    xMasItems.clear();
    for (size_t t = 0; t < tabs.size(); ++t) {
        const ShopTab& shopTab = tabs[t];
        eng::GameObject* tabObject = shopTab.tab.Get();
        ShopToggleGroup* group = tabObject ? tabObject->GetComponent<ShopToggleGroup>() : nullptr;
        std::vector<eng::Handle<ShopItem>> unlockable;
        for (size_t i = 0; i < shopTab.items.size(); ++i) {
            const Item& data = shopTab.items[i];
            eng::Transform* slot = nullptr;
            if (tabObject && static_cast<int>(i) < tabObject->transform()->childCount())
                slot = tabObject->transform()->GetChild(static_cast<int>(i));
            eng::GameObject* copy = item ? eng::Objects::Instantiate(item) : nullptr;
            ShopItem* tile = copy ? copy->GetComponentInChildren<ShopItem>(true) : nullptr;
            if (!tile) continue;
            if (slot) copy->transform()->SetParent(slot, false);
            if (i == 0) {
                // The free first item: unlocked and worn, though not among the unlocked items.
                SetupItem(tile, data, group, true, static_cast<int>(t));
                if (ShopToggle* toggle = tile->toggleIsActive.Get()) toggle->SetIsOn(true);
            } else {
                SetupItem(tile, data, group, false, static_cast<int>(t));
                if (!data.xMas) unlockable.push_back(tile);
            }
            allItems.push_back(tile);
            if (data.xMas) xMasItems.push_back(tile);
        }
        spawnedItems.push_back(std::move(unlockable));
    }
    built_ = true;
    // The saved items come back in the order they were unlocked, which the next save keeps. Nothing new is unlocked
    // here, so nothing is saved: the equipped flags stored stay as they are until `LoadActiveItems` applies them.
    for (const UnlockedItem& saved : unlockedItemsIDs) {
        const auto it = std::ranges::find_if(allItems, [&](const auto& h) { return h.Get() && h->id == saved.id; });
        if (it == allItems.end()) continue;
        ShopItem* tile = it->Get();
        Unlock(tile, false, false);
        RemoveUnlockable(spawnedItems, tile);
    }
    numberOfTabs = static_cast<int>(spawnedItems.size());
    ApplyTab(0);
    if (ModelItems* preview = modelItems.Get()) preview->Init();
    if (eng::ui::Label* label = unlockButtonText.Get()) {
        const PlayerCurrency* wallet = PlayerCurrency::Instance();
        label->SetText(std::to_string(wallet ? wallet->RandomItemLastPrice() : basicPrice));
    }
}

void ItemShop::SetupItem(ShopItem* tile, const Item& data, ShopToggleGroup* group, bool unlocked, int tabIndex) {
    tile->InitItem(data, unlocked, tabIndex);
    ShopToggle* toggle = tile->toggleIsActive.Get();
    if (!toggle) return;
    toggle->SetGroup(group);
    toggle->onValueChanged.Add(this, [this, t = eng::Handle<ShopItem>(tile)](bool) {
        if (ShopItem* shown = t.Get()) ToggleItem(shown);
    });
}

void ItemShop::UnlockItem(ShopItem* tile, bool sendAnalytics) { Unlock(tile, sendAnalytics, true); }

void ItemShop::Unlock(ShopItem* tile, bool sendAnalytics, bool save) {
    if (!tile) return;
    shop_tiles::MarkUnlocked(*tile, unlockedItems);
    if (shop_tiles::ReportUnlock(tile->id, sendAnalytics, save)) ItemUnlockedToSave.Invoke();
}

void ItemShop::ToggleItem(ShopItem* tile) {
    // The saved flags follow the toggles.
    OnItemSelected.Invoke(tile->id, shop_tiles::FollowToggle(*tile, unlockedItems));
}

void ItemShop::LoadActiveItems() {
    if (ItemShopV3* v3 = LiveV3Shop(*this)) {
        v3->LoadActiveItems();
        return;
    }
    for (const UnlockedItem& saved : unlockedItemsIDs) {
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

std::vector<ItemID> ItemShop::GetEquipedItems() const { return shop_tiles::Equipped(allItems); }

const ShopTab* ItemShop::GetTabByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(tabs.size())) return nullptr;
    return &tabs[static_cast<size_t>(index)];
}

void ItemShop::ChangeTabOnClick(int tabNumber) {
    if (tabNumber == currentTab) return;
    ApplyTab(tabNumber);
}

void ItemShop::ApplyTab(int tabNumber) {
    if (tabNumber < 0 || tabNumber >= static_cast<int>(tabs.size())) return;
    for (size_t t = 0; t < tabs.size(); ++t)
        if (eng::GameObject* tab = tabs[t].tab.Get()) tab->SetActive(static_cast<int>(t) == tabNumber);
    ChangeRotationOfModel(tabNumber);
    currentTab = tabNumber;
    if (eng::GameObject* buttons = unlockButtons.Get()) buttons->SetActive(CurrentTabHasUnlockables());
}

bool ItemShop::CurrentTabHasUnlockables() const {
    return currentTab >= 0 && currentTab < static_cast<int>(spawnedItems.size()) &&
           !spawnedItems[static_cast<size_t>(currentTab)].empty();
}

void ItemShop::ChangeRotationOfModel(int tab) {
    eng::Transform* preview = model.Get();
    if (!preview || tab < 0 || tab >= static_cast<int>(std::size(kTabAngles))) return;
    eng::Vector3 angles = preview->eulerAngles();
    angles.y = kTabAngles[tab];
    preview->SetEulerAngles(angles);
}

void ItemShop::IncreaseOrDecreaseTabNumberOnClick(int amount) {
    if (numberOfTabs <= 0) return;
    int target = currentTab + amount;
    if (target > numberOfTabs - 1) target = 0;
    if (target < 0) target = numberOfTabs - 1;
    if (target < static_cast<int>(tabToggles.size()))
        if (ShopToggle* toggle = tabToggles[static_cast<size_t>(target)].Get()) toggle->SetIsOn(true);
}

void ItemShop::RandomItemWithCrystalOnClick() {
    // A tab with nothing left to unlock sells nothing: no charge, no mission, and its button goes.
    if (!CurrentTabHasUnlockables()) {
        if (eng::GameObject* buttons = unlockButtons.Get()) buttons->SetActive(false);
        return;
    }
    PlayerCurrency* wallet = PlayerCurrency::Instance();
    if (wallet && wallet->CheckIfEnoughGems(-basicPrice)) {
        if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
        if (AchievementManager* missions = AchievementManager::Instance())
            missions->AddAchievementProgress(kUnlockItemMission, 1);
        // Charged before the unlock saves the game, so a save holds the item and its price together.
        wallet->AddDirectCurrrency(-basicPrice, true);
        UnlockRandomItem();
    }
    const int price = RaiseRandomItemPrice();
    if (eng::ui::Label* label = unlockButtonText.Get()) label->SetText(std::to_string(price));
}

void ItemShop::UnlockRandomItem() {
    if (!CurrentTabHasUnlockables()) return;
    auto& list = spawnedItems[static_cast<size_t>(currentTab)];
    ShopItem* tile = list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))].Get();
    if (!tile) return;
    if (PopUp* popup = popUp.Get()) popup->SetItemIcon(tile->UnlockedSprite());
    UnlockItem(tile, true);
    RemoveUnlockable(spawnedItems, tile);
    StartRoutine(PopUpRoutine());
    if (!CurrentTabHasUnlockables())
        if (eng::GameObject* buttons = unlockButtons.Get()) buttons->SetActive(false);
}

eng::Coroutine ItemShop::PopUpRoutine() {
    if (PopUp* popup = popUp.Get()) popup->gameObject()->SetActive(true);
    co_yield eng::WaitForSeconds{1.5f};
    if (PopUp* popup = popUp.Get()) popup->TurnOffPopUp();
}

void ItemShop::GoBackToMenuFromItemShopOnClick() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    BackPressed.Invoke();
}

ShopItem* ItemShop::GetRandomItem() {
    if (ItemShopV3* v3 = LiveV3Shop(*this)) return v3->GetRandomItem();
    return DrawLevelEndItem(spawnedItems, !unlockedItems.empty());
}

ShopItem* ItemShop::ChooseRandomItem() {
    if (ItemShopV3* v3 = LiveV3Shop(*this)) return v3->ChooseRandomItem();
    std::vector<ShopItem*> all;
    for (const auto& list : spawnedItems)
        for (const auto& tile : list)
            if (ShopItem* t = tile.Get()) all.push_back(t);
    if (all.empty()) return nullptr;
    eng::Random::InitState(static_cast<int32_t>(static_cast<uint32_t>(eng::Clock::Now().Ticks())));
    return all[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(all.size())))];
}

void ItemShop::UnlockBonusItem(ItemID id) {
    if (ItemShopV3* v3 = LiveV3Shop(*this)) {
        v3->UnlockBonusItem(id);
        return;
    }
    for (auto& list : spawnedItems) {
        const auto it = std::ranges::find_if(list, [id](const auto& h) { return h.Get() && h->id == id; });
        if (it == list.end()) continue;
        ShopItem* tile = it->Get();
        list.erase(it);
        UnlockItem(tile, true);
        // The current tab's button goes when its last item was granted elsewhere.
        if (!CurrentTabHasUnlockables())
            if (eng::GameObject* buttons = unlockButtons.Get()) buttons->SetActive(false);
        return;
    }
}

}  // namespace game
