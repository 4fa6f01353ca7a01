#pragma once

#include <array>
#include <vector>

#include "eng/scene/GameObject.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/economy/ItemShopBase.h"
#include "game/economy/ShopItemV2.h"

namespace game {

/// The third item shop, used instead of the tabbed one while "EQUIPMENTSHOP_V3" is on: three sections of tiles laid
/// out in the scene (weapons 0, hats 1, backpacks 2), each with its own random-unlock button. The saved game fills
/// `unlockedItemsIDs` before the shop is built and stores `unlockedItems`; `unlockableItems` holds one list per
/// section.
class ItemShopV3 : public ItemShopBase {
public:
    static constexpr int kSections = 3;
    static eng::Handle<ItemShopV3> instance;

    /// Builds the shop from the tiles under the three section roots; once at start-up.
    void Init();
    void SetupItem(ShopItemV2* tile, int section, int position, std::vector<eng::Handle<ShopItem>>& workingList);
    void RandomItemWithCrystalOnClick(int section);
    void UnlockRandomItem(int section);
    /// Hides the button of every section with nothing left to unlock and closes up its layout, once per section.
    void CheckIfUnlockablesAvailable();
    void NoMoreWeaponsToUnlock();
    void NoMoreHatsToUnlock();
    void NoMoreBackpacksToUnlock();
    void LoadActiveItems();
    void UnlockBonusItem(ItemID id);
    /// Unlocks every seasonal tile, without analytics.
    void UnlockChristmasItems();
    /// Any locked tile, drawn with the global generator as it stands; none when nothing is left.
    ShopItem* ChooseRandomItem();
    /// The level-end random item, by the tabbed shop's rule over the sections.
    ShopItem* GetRandomItem();
    /// The back control: `BackPressed`.
    void GoBackToMainMenuOnClick();

    eng::Handle<eng::Transform> weaponsItemsRoot;
    eng::Handle<eng::Transform> hatsItemsRoot;
    eng::Handle<eng::Transform> backpacksItemsRoot;
    std::array<eng::Handle<eng::ui::Label>, kSections> unlockButtonTexts;
    std::array<eng::Handle<eng::GameObject>, kSections> unlockButtons;
    /// The offer of gems by video, shown when the balance is short.
    eng::Handle<eng::GameObject> rvProposal;
    eng::Handle<eng::ui::RectTransform> scrollContent;
    float offsetWhenNoMoreUnlockables = 120.0f;
    std::vector<eng::Handle<eng::ui::RectTransform>> noMoreWeaponsTransformsToGoUp;
    std::vector<eng::Handle<eng::ui::RectTransform>> noMoreHatsTransformsToGoUp;
    std::vector<eng::Handle<ShopItemV2>> weaponsItems;
    std::vector<eng::Handle<ShopItemV2>> hatsItems;
    std::vector<eng::Handle<ShopItemV2>> backpacksItems;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void HideSectionButton(int section);

    bool noMoreWeaponsDone_ = false;
    bool noMoreHatsDone_ = false;
    bool noMoreBackpacksDone_ = false;
};

}  // namespace game
