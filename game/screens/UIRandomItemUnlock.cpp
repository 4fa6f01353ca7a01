#include "game/screens/UIRandomItemUnlock.h"

#include <memory>

#include "eng/ui/Localization.h"
#include "game/economy/ItemShop.h"
#include "game/economy/PlayerItems.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/UIManager.h"

namespace game {

eng::Coroutine UIRandomItemUnlock::ShowUntilClosed(eng::Handle<UIRandomItemUnlock> screen, eng::Handle<ShopItem> tile) {
    UIRandomItemUnlock* shown = screen.Get();
    if (!shown) co_return;
    shown->SetRandomItem(tile.Get());
    // Shared by this routine and the handler, so a screen closed after the routine was stopped writes to a live
    // flag. The wait reads it through a plain pointer: a predicate that owns a shared pointer inside the yield
    // expression was released once too often by the compiler's coroutine code (a use after free under the
    // address sanitizer), and this routine's frame keeps the flag alive while it waits.
    auto closed = std::make_shared<bool>(false);
    const eng::EventToken token = shown->Closed.Add([closed] { *closed = true; });
    shown->ShowWithDelay();
    const bool* flag = closed.get();
    co_yield eng::WaitUntil([flag] { return *flag; });
    if (UIRandomItemUnlock* still = screen.Get()) still->Closed.Remove(token);
}

void UIRandomItemUnlock::SetRandomItem(ShopItem* tile) {
    randomItem_ = tile;
    if (!tile) return;
    const LevelManager* levels = LevelManager::Instance();
    const ItemData* data = levels ? levels->GetItemData(tile->id) : nullptr;
    if (eng::ui::Label* label = itemName.Get(); label && data) {
        if (auto* localize = label->gameObject()->GetComponent<eng::ui::Localize>())
            localize->SetTerm(data->displayName);
        else
            label->SetText(data->displayName);
    }
    if (eng::ui::Image* image = itemImage.Get()) image->sprite = tile->UnlockedSprite();
    // The category of the tile's slot, from the tabbed shop's tabs (the third shop's sections number alike).
    const UIManager* ui = UIManager::Instance();
    const ItemShop* shop = ui ? ui->CurrentItemShop() : nullptr;
    if (const ShopTab* tab = shop ? shop->GetTabByIndex(tile->tabIndex) : nullptr)
        if (eng::ui::Image* image = categoryImage.Get()) image->sprite = tab->categorySprite;
}

void UIRandomItemUnlock::ShowWithDelay() {
    gameObject()->SetActive(true);
    StartRoutine(ShowRoutine());
}

eng::Coroutine UIRandomItemUnlock::ShowRoutine() {
    co_yield eng::WaitForSeconds{0.2f};
    TriggerScreen(true);
}

void UIRandomItemUnlock::TriggerScreen(bool on) {
    if (eng::ui::Canvas* canvas = screen.Get()) canvas->SetEnabled(on);
}

void UIRandomItemUnlock::DeactivateItemsInGroup() {
    const ShopItem* tile = randomItem_.Get();
    const ShopToggle* toggle = tile ? tile->toggleIsActive.Get() : nullptr;
    if (ShopToggleGroup* group = toggle ? toggle->group() : nullptr) group->SetAllTogglesOff();
}

void UIRandomItemUnlock::CloseOnClick() {
    DeactivateItemsInGroup();
    if (const ShopItem* tile = randomItem_.Get())
        if (PlayerItems* items = PlayerItems::Instance()) items->TriggerItem(tile->id, false);
    TriggerScreen(false);
    gameObject()->SetActive(false);
    Closed.Invoke();
}

}  // namespace game
