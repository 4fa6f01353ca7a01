#pragma once

#include <array>
#include <vector>

#include "eng/core/Event.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/economy/ItemShop.h"
#include "game/economy/PopUp.h"
#include "game/economy/ShopItemV2.h"

namespace game {

/// The third item shop, used instead of the tabbed one while "EQUIPMENTSHOP_V3" is on: three sections of tiles laid
/// out in the scene (weapons 0, hats 1, backpacks 2), each with its own random-unlock button. The saved game fills
/// `unlockedItemsIDs` before the shop is built and stores `unlockedItems`.
class ItemShopV3 : public eng::Component {
public:
    static constexpr int kSections = 3;
    static eng::Handle<ItemShopV3> instance;

    /// Builds the shop from the tiles under the three section roots; once at start-up.
    void Init();
    bool IsBuilt() const { return built_; }
    void SetupItem(ShopItemV2* tile, int section, int position, std::vector<eng::Handle<ShopItem>>& workingList);
    void UnlockItem(ShopItem* tile, bool sendAnalytics);
    void ToggleItem(ShopItem* tile);
    void RandomItemWithCrystalOnClick(int section);
    void UnlockRandomItem(int section);
    /// Hides the button of every section with nothing left to unlock and closes up its layout, once per section.
    void CheckIfUnlockablesAvailable();
    void NoMoreWeaponsToUnlock();
    void NoMoreHatsToUnlock();
    void NoMoreBackpacksToUnlock();
    void LoadActiveItems();
    std::vector<ItemID> GetEquipedItems() const;
    void UnlockBonusItem(ItemID id);
    /// Unlocks every seasonal tile, without analytics.
    void UnlockChristmasItems();
    /// Any locked tile, drawn with the global generator as it stands; none when nothing is left.
    ShopItem* ChooseRandomItem();
    /// The level-end random item, by the tabbed shop's rule over the sections.
    ShopItem* GetRandomItem();
    /// The back control: `BackPressed`.
    void GoBackToMainMenuOnClick();
    eng::Coroutine PopUpRoutine();

    eng::Handle<eng::Transform> weaponsItemsRoot;
    eng::Handle<eng::Transform> hatsItemsRoot;
    eng::Handle<eng::Transform> backpacksItemsRoot;
    std::array<eng::Handle<eng::ui::Label>, kSections> unlockButtonTexts;
    std::array<eng::Handle<eng::GameObject>, kSections> unlockButtons;
    eng::Handle<PopUp> popUp;
    /// The offer of gems by video, shown when the balance is short.
    eng::Handle<eng::GameObject> rvProposal;
    eng::Handle<eng::ui::RectTransform> scrollContent;
    float offsetWhenNoMoreUnlockables = 120.0f;
    std::vector<eng::Handle<eng::ui::RectTransform>> noMoreWeaponsTransformsToGoUp;
    std::vector<eng::Handle<eng::ui::RectTransform>> noMoreHatsTransformsToGoUp;
    std::vector<eng::Handle<ShopItemV2>> weaponsItems;
    std::vector<eng::Handle<ShopItemV2>> hatsItems;
    std::vector<eng::Handle<ShopItemV2>> backpacksItems;
    std::vector<UnlockedItem> unlockedItems;
    UnlockedItemIDs unlockedItemsIDs;
    /// The locked tiles per section: weapons 0, hats 1, backpacks 2.
    UnlockableLists unlockableItems;
    std::vector<eng::Handle<ShopItem>> xMasItems;
    std::vector<eng::Handle<ShopItem>> allItems;
    int basicPrice = 700;
    eng::Event<ItemShopV3, ItemID, bool> OnItemSelected;
    /// An unlock that asks to be saved (`UnlockItem`), after its analytics: the saved game writes it.
    eng::Event<ItemShopV3> ItemUnlockedToSave;
    /// The back control was pressed: the screens show the menu with its level bar and close the shop.
    eng::Event<ItemShopV3> BackPressed;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void Unlock(ShopItem* tile, bool sendAnalytics, bool save);
    bool SectionHasUnlockables(int section) const;
    void HideSectionButton(int section);

    bool built_ = false;
    bool noMoreWeaponsDone_ = false;
    bool noMoreHatsDone_ = false;
    bool noMoreBackpacksDone_ = false;
};

}  // namespace game
