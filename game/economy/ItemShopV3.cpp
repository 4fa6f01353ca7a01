/*
 * Runs the sectioned shop, whose tiles already stand in the scene under three roots instead of
 * being instantiated. `Init` collects them, sorts the locked ones into one list per section,
 * restores the saved unlocks and closes up the sections with nothing left to draw. Purchases and
 * rewards go through the `ItemShopBase` draws, followed by `CheckIfUnlockablesAvailable`, which
 * can run repeatedly because each section's layout change is guarded by a flag. The section order
 * of weapons, hats and backpacks is shared by the lists, buttons and checks.
 */
#include "game/economy/ItemShopV3.h"

#include <algorithm>
#include <string>

#include "game/economy/ToggleInteractions.h"

namespace game {

eng::Handle<ItemShopV3> ItemShopV3::instance;

namespace {

// How long the unlocked item's popup stays.
constexpr float kPopUpSeconds = 3.0f;

}  // namespace

void ItemShopV3::OnCreate() { instance = this; }

// Puts the scroll content back at its origin each time the shop is enabled.
void ItemShopV3::OnEnable() {
    if (eng::ui::RectTransform* content = scrollContent.Get()) content->transform()->SetLocalPosition({});
}

void ItemShopV3::Init() {
    instance = this;
    ClearInventory();
    const auto collect = [](const eng::Handle<eng::Transform>& root, std::vector<eng::Handle<ShopItemV2>>& out) {
        out.clear();
        if (const eng::Transform* r = root.Get())
            for (ShopItemV2* tile : r->gameObject()->GetComponentsInChildren<ShopItemV2>(true)) out.push_back(tile);
    };
    collect(weaponsItemsRoot, weaponsItems);
    collect(hatsItemsRoot, hatsItems);
    collect(backpacksItemsRoot, backpacksItems);
    // This order fixes the section numbers 0, 1 and 2 that the buttons and
    // `CheckIfUnlockablesAvailable` rely on.
    const std::vector<eng::Handle<ShopItemV2>>* sections[kSections] = {&weaponsItems, &hatsItems, &backpacksItems};
    MarkBuilt();
    for (int s = 0; s < kSections; ++s) {
        std::vector<eng::Handle<ShopItem>> working;
        const auto& tiles = *sections[s];
        for (size_t i = 0; i < tiles.size(); ++i)
            if (ShopItemV2* tile = tiles[i].Get()) SetupItem(tile, s, static_cast<int>(i), working);
        unlockableItems.push_back(std::move(working));
    }
    // Runs before the check below, since restoring saved tiles may empty a list further.
    RestoreSavedItems();
    CheckIfUnlockablesAvailable();
}

void ItemShopV3::SetupItem(ShopItemV2* tile, int section, int position,
                           std::vector<eng::Handle<ShopItem>>& workingList) {
    // Attached first, so that switching the free tile on below is announced through `ToggleItem`.
    ListenToToggle(*tile);
    ShopToggle* toggle = tile->toggleIsActive.Get();
    const bool saved = unlockedItemsIDs.Contains(tile->id);
    // The first tile collected in a section is its free one: worn from the start and never put in
    // the draws, whether saved or not.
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
    // A locked seasonal tile gets the same locked setup as the others and is then taken off the
    // list, so no draw can give it.
    if (tile->xMas) std::erase_if(workingList, [tile](const auto& h) { return h.Get() == tile; });
    AddTile(*tile, tile->xMas);
}

void ItemShopV3::HideSectionButton(int section) {
    if (section < 0 || section >= kSections) return;
    if (eng::GameObject* button = unlockButtons[static_cast<size_t>(section)].Get()) button->SetActive(false);
}

void ItemShopV3::RandomItemWithCrystalOnClick(int section) {
    if (!HasUnlockables(section)) {
        // Nothing left to sell in the section: no charge, no mission, and its button goes.
        HideSectionButton(section);
        return;
    }
    // A tap that cannot be paid shows the offer instead of unlocking anything.
    if (PayForRandomItem())
        UnlockRandomItem(section);
    else if (eng::GameObject* offer = rvProposal.Get())
        offer->SetActive(true);
    const std::string price = std::to_string(RaiseRandomItemPrice());
    // The sections share one price, so every button's label is updated, not just the tapped one.
    for (const auto& text : unlockButtonTexts)
        if (eng::ui::Label* label = text.Get()) label->SetText(price);
}

// When nothing was unlocked, buttons and layout stay as they are.
void ItemShopV3::UnlockRandomItem(int section) {
    if (!UnlockRandomFrom(section, kPopUpSeconds)) return;
    if (!HasUnlockables(section)) HideSectionButton(section);
    CheckIfUnlockablesAvailable();
}

void ItemShopV3::CheckIfUnlockablesAvailable() {
    if (!HasUnlockables(0)) NoMoreWeaponsToUnlock();
    if (!HasUnlockables(1)) NoMoreHatsToUnlock();
    if (!HasUnlockables(2)) NoMoreBackpacksToUnlock();
}

namespace {

// Adds `offset` to each element's y and takes it off the content's height: with 100, a y of -300
// becomes -200 and a `sizeDelta.y` of 900 becomes 800. The changes add up, so it may run only once
// per section.
void CloseUp(const std::vector<eng::Handle<eng::ui::RectTransform>>& moved, eng::ui::RectTransform* content,
             float offset) {
    for (const auto& element : moved)
        if (eng::ui::RectTransform* r = element.Get()) r->anchoredPosition.y += offset;
    if (content) content->sizeDelta.y -= offset;
}

}  // namespace

void ItemShopV3::NoMoreWeaponsToUnlock() {
    HideSectionButton(0);
    // Hiding the button can be repeated, but a second `CloseUp` would shift the layout again; the
    // flag prevents that.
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
    // No elements are moved for this section; only the scroll content gets shorter.
    CloseUp({}, scrollContent.Get(), offsetWhenNoMoreUnlockables);
}

void ItemShopV3::LoadActiveItems() {
    ApplySavedFlags();
    CheckIfUnlockablesAvailable();
}

void ItemShopV3::UnlockBonusItem(ItemID id) {
    // The granted tile may have been its section's last, which then has to close up.
    if (UnlockLocked(id)) CheckIfUnlockablesAvailable();
}

void ItemShopV3::UnlockChristmasItems() {
    // Skipping unlocked tiles keeps a repeated call from recording them twice. Each tile unlocked
    // here is also switched on and asks for its own save, but sends no analytics.
    for (const auto& handle : xMasItems)
        if (ShopItem* tile = handle.Get(); tile && !tile->isUnlocked) UnlockItem(tile, false);
}

// Continues the global generator's current sequence, without the reseeding that the tabbed shop
// asks for.
ShopItem* ItemShopV3::ChooseRandomItem() { return DrawAnyLocked(false); }

ShopItem* ItemShopV3::GetRandomItem() { return DrawForLevelEnd(); }

void ItemShopV3::GoBackToMainMenuOnClick() { NotifyBackPressed(); }

}  // namespace game
