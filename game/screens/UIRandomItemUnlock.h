#pragma once

#include "eng/core/Event.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Widgets.h"
#include "game/economy/ShopItem.h"

namespace game {

/// The new-item screen: presents an item granted outside the shop screen (the shop's loot box, daily rewards) with
/// its name, picture and slot category, until the player closes it.
class UIRandomItemUnlock : public eng::Component {
public:
    ShopItem* RandomItem() const { return randomItem_.Get(); }
    /// Shows `tile`: the item catalogue's display name (as the label's term when it is localized), the tile's
    /// unlocked picture and the category picture of its tab.
    void SetRandomItem(ShopItem* tile);
    /// Shows the screen object, and its canvas 0.2 s later.
    void ShowWithDelay();
    /// Presents `tile` on `screen` and ends once the screen raises `Closed`; ends at once without a screen.
    static eng::Coroutine ShowUntilClosed(eng::Handle<UIRandomItemUnlock> screen, eng::Handle<ShopItem> tile);
    void TriggerScreen(bool on);
    /// The close button: takes the item off again, hides the screen and raises `Closed`.
    void CloseOnClick();
    /// Switches off every toggle of the item tile's group.
    void DeactivateItemsInGroup();

    eng::Handle<eng::ui::Canvas> screen;
    eng::Handle<eng::ui::Label> itemName;
    eng::Handle<eng::ui::Image> itemImage;
    eng::Handle<eng::ui::Image> categoryImage;
    eng::Event<UIRandomItemUnlock> Closed;

private:
    eng::Coroutine ShowRoutine();
    eng::Handle<ShopItem> randomItem_;
};

}  // namespace game
