/*
 * Fills a shop tile from an item record and keeps its two pictures and its toggle in step with the
 * unlocked state. `InitItem` gives both pictures the same sprite and leaves the choice between
 * them to `SetUnlockedStatus`, which can be called again alone when the item unlocks.
 */
#include "game/economy/ShopItem.h"

#include "eng/scene/Show.h"
#include "game/records/EditorConfiguration.h"

namespace game {

namespace {

template <class C>
void ShowComponent(const eng::Handle<C>& component, bool shown) {
    if (C* c = component.Get()) c->gameObject()->SetActive(shown);
}

}  // namespace

void ShopItem::InitItem(const Item& item, bool unlocked, int tabNumber) {
    if (const EditorConfiguration* editor = EditorConfiguration::Instance(); editor && editor->IsLevelEditorScene())
        return;
    // Leaves before anything is stored, so the tile keeps its former data, pictures and lock
    // state.
    if (item.itemSprite.empty()) return;
    data_ = item;
    tabIndex = tabNumber;
    if (eng::ui::Image* image = itemUnlockedImage.Get()) image->sprite = item.itemSprite;
    if (eng::ui::Image* image = itemLockedImage.Get()) image->sprite = item.itemSprite;
    id = item.id;
    SetUnlockedStatus(unlocked);
    eng::Show(xMasOverlay, item.xMas);
    if (item.xMas)
        if (eng::ui::Image* bg = background.Get()) bg->sprite = xMasBg;
}

void ShopItem::SetUnlockedStatus(bool unlocked) {
    isUnlocked = unlocked;
    ShowComponent(itemUnlockedImage, unlocked);
    ShowComponent(itemLockedImage, !unlocked);
    if (ShopToggle* toggle = toggleIsActive.Get()) toggle->interactable = unlocked;
}

const std::string& ShopItem::UnlockedSprite() const {
    // Static because a reference is returned, which must outlive the call.
    static const std::string kNone;
    const eng::ui::Image* image = itemUnlockedImage.Get();
    return image ? image->sprite : kNone;
}

}  // namespace game
