#pragma once

#include <string>
#include <vector>

#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/economy/ShopToggle.h"
#include "game/kit/ItemID.h"

namespace game {

/// One entry of a shop tab (designer data): the item, its picture, and whether it is a seasonal item, which is
/// never offered by the random unlock or the rewards.
struct Item {
    ItemID id = ItemID::None;
    std::string itemSprite;
    bool xMas = false;
};

/// One tab of the tabbed shop (designer data): its object, which carries the tab's toggle group and one slot
/// child per item in item order, the picture of its slot category, and its items.
struct ShopTab {
    eng::Handle<eng::GameObject> tab;
    std::string categorySprite;
    std::vector<Item> items;
};

/// One item tile of a shop: the item's pictures (unlocked and locked, one shown at a time), its equip toggle and
/// the seasonal overlay and background.
class ShopItem : public eng::Component {
public:
    /// Shows `item` on the tile, locked or unlocked, in tab `tabNumber`; the toggle is left not interactable until
    /// the item unlocks. Nothing in the level editor or for an item without a picture.
    virtual void InitItem(const Item& item, bool unlocked, int tabNumber);
    /// Shows the unlocked or the locked picture; the toggle is interactable exactly while unlocked.
    virtual void SetUnlockedStatus(bool unlocked);
    const Item& Data() const { return data_; }
    /// The picture shown while unlocked (empty before `InitItem`).
    const std::string& UnlockedSprite() const;

    ItemID id = ItemID::None;
    eng::Handle<eng::ui::Image> itemUnlockedImage;
    eng::Handle<eng::ui::Image> itemLockedImage;
    eng::Handle<ShopToggle> toggleIsActive;
    eng::Handle<eng::GameObject> xMasOverlay;
    eng::Handle<eng::ui::Image> background;
    std::string xMasBg = "Shop/XMasBackground";
    int tabIndex = 0;
    bool isUnlocked = false;

protected:
    void SetData(const Item& item) { data_ = item; }

private:
    Item data_{};
};

}  // namespace game
