#include "app/Autopilot.h"

#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Canvas.h"
#include "game/screens/UIRandomItemUnlock.h"

namespace app {

bool Autopilot::CloseNewItemScreen(eng::World& world) {
    const game::UIRandomItemUnlock* screen = world.FindObjectOfType<game::UIRandomItemUnlock>();
    // Seen once its canvas shows (a moment after the screen's object comes up); until then the player sees the
    // screen coming and presses nothing else.
    const bool up = screen && screen->gameObject()->activeInHierarchy();
    const eng::ui::Canvas* canvas = up ? screen->screen.Get() : nullptr;
    const bool shown = up && (!canvas || canvas->enabled());
    if (!up) {
        itemScreenRead_.Stop();
        // The menu behind comes back into view when the screen goes: it is read a reaction time before any press.
        return world.Time().unscaledTime - itemScreenClosedAt_ + 1e-9 < kReactionSeconds;
    }
    eng::ui::Button* close = nullptr;
    if (shown)
        if (const eng::Transform* child = screen->transform()->Find("CloseButton"))
            close = child->gameObject()->GetComponent<eng::ui::Button>();
    if (!close || !close->CanClick()) {
        itemScreenRead_.Stop();
        return true;
    }
    itemScreenClose_ = close;
    // The new item is looked at a reading time, then the screen is closed.
    if (!itemScreenRead_.Running())
        itemScreenRead_.Start(world, NewItemScreenRoutine());
    else
        itemScreenRead_.Resume(world);
    return true;
}

eng::Coroutine Autopilot::NewItemScreenRoutine() {
    const double pressAt = Now() + rhythm_.Draw(kPopupReadMin, kPopupReadMax);
    co_yield eng::WaitUntil([this, pressAt] { return Now() + 1e-9 >= pressAt && rhythm_.Rested(Now()); });
    world_->MainQueue().Post([target = eng::Handle<eng::ui::Button>(itemScreenClose_)] {
        if (eng::ui::Button* b = target.Get()) b->Click();
    });
    rhythm_.Tapped(Now());
    itemScreenClosedAt_ = Now();
    // What shows after the screen is read afresh.
    seen_.clear();
}

}  // namespace app
