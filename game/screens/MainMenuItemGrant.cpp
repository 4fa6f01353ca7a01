// The menu as the granting point of shop items won elsewhere (daily rewards and other meta features): the item is
// unlocked at once, and the caller runs the returned routine to show it until the player closes the new-item screen.

#include <memory>

#include "eng/core/Log.h"
#include "game/economy/ItemShop.h"
#include "game/economy/ShopItem.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIManager.h"
#include "game/screens/UIRandomItemUnlock.h"

namespace game {

namespace {

// A grant's wait on the screen's `Closed`; shared with the one-shot handler, which may outlive a routine that was
// stopped early.
struct ItemGrantWait {
    bool closed = false;
    eng::EventToken token;
};

}  // namespace

eng::Coroutine MainMenuUI::UnlockItem(ShopItem& tile) {
    UIManager* ui = UIManager::Instance();
    // Granted items go to the menu's shop; a menu built without one grants through the shop in use.
    ItemShop* shop = refs.itemShop.Get() ? refs.itemShop.Get() : (ui ? ui->CurrentItemShop() : nullptr);
    if (shop)
        shop->UnlockBonusItem(tile.id);
    else
        eng::Debug::LogError("MainMenuUI - UnlockItem: no item shop to grant the item through.");
    eng::GameObject* screenObject = ui ? ui->refs.newItemScreen.Get() : nullptr;
    UIRandomItemUnlock* screen = screenObject ? screenObject->GetComponent<UIRandomItemUnlock>() : nullptr;
    return ShowGrantedItem(screen, &tile);
}

eng::Coroutine MainMenuUI::ShowGrantedItem(eng::Handle<UIRandomItemUnlock> screen, eng::Handle<ShopItem> tile) {
    UIRandomItemUnlock* shown = screen.Get();
    if (!shown) co_return;
    shown->SetRandomItem(tile.Get());
    auto wait = std::make_shared<ItemGrantWait>();
    wait->token = shown->Closed.Add(this, [wait, screen] {
        wait->closed = true;
        if (UIRandomItemUnlock* s = screen.Get()) s->Closed.Remove(wait->token);
    });
    shown->ShowWithDelay();
    const eng::Handle<MainMenuUI> self(this);
    // A screen or menu that goes away ends the wait rather than holding the caller for ever.
    while (!wait->closed && self.Get() && screen.Get()) co_yield eng::NextFrame{};
    if (!wait->closed)
        if (UIRandomItemUnlock* s = screen.Get()) s->Closed.Remove(wait->token);
}

}  // namespace game
