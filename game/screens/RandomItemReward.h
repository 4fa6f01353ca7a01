#pragma once

#include <string_view>

#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/kit/ItemID.h"
#include "kit/SceneSingleton.h"

namespace game {

class ShopItem;

/// The level's random item: drawn at each level start, placed on the track, and offered on the level-success
/// screen for the rewarded video "RandomItem" (or given at once when the first item is free).
class RandomItemReward : public kit::SceneSingleton<RandomItemReward> {
public:
    static constexpr std::string_view kPlacement = "RandomItem";

    void ResetRandomItem();
    /// Draws the level's item from the item shop in use; its picture goes on the offer.
    void GenerateRandomItem();
    /// The item offered for this level; None when there is none (the in-level item pickup then stays hidden).
    ItemID RandomItem() const { return randomItem; }
    /// Opens the offer: true shows the video and no-thanks buttons (and reports the offer), false only continue.
    void TriggerButtons(bool on);
    /// Gives the offered item to the player, equipped: mission "UnlkItm", the shop's unlock, the others of its slot
    /// taken off.
    void UnlockItem();
    /// A watched video of the unlock button (its `RewardVideoButtonClaimWeapon`): the item is given, and the
    /// success screen goes on.
    void UnlockItemAfterRV();
    /// The offered item's tile in the shop in use (the third shop while "EQUIPMENTSHOP_V3" is on), or null.
    ShopItem* RandomItemTile() const;
    /// Takes every other item of the offered item's slot off.
    void DeactivateItemsInGroup();
    /// No thanks: the trial item comes off the runner and the screen continues.
    void CloseOnClick();
    void ContinueOnClick();
    /// Shows or hides the offer's panel.
    void ShowPanel(bool shown);

    ItemID randomItem = ItemID::None;
    eng::Handle<eng::GameObject> panel;
    eng::Handle<eng::ui::Image> itemImage;
    eng::Handle<eng::ui::Button> unlockButton;
    eng::Handle<eng::ui::Button> continueButton;
    eng::Handle<eng::ui::Button> noThanksButton;

protected:
    void OnCreate() override;
};

}  // namespace game
