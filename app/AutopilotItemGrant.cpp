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
        itemScreenPressAt_ = -1;
        // The menu behind comes back into view when the screen goes: it is read a reaction time before any press.
        return world.Time().unscaledTime - itemScreenClosedAt_ + 1e-9 < kReactionSeconds;
    }
    eng::ui::Button* close = nullptr;
    if (shown)
        if (const eng::Transform* child = screen->transform()->Find("CloseButton"))
            close = child->gameObject()->GetComponent<eng::ui::Button>();
    const double now = world.Time().unscaledTime;
    if (!close || !close->CanClick()) {
        itemScreenPressAt_ = -1;
        return true;
    }
    // The new item is looked at a reading time, then the screen is closed.
    if (itemScreenPressAt_ < 0) itemScreenPressAt_ = now + rhythm_.Draw(kPopupReadMin, kPopupReadMax);
    if (now + 1e-9 < itemScreenPressAt_ || !rhythm_.Rested(now)) return true;
    world.MainQueue().Post([target = eng::Handle<eng::ui::Button>(close)] {
        if (eng::ui::Button* b = target.Get()) b->Click();
    });
    rhythm_.Tapped(now);
    itemScreenPressAt_ = -1;
    itemScreenClosedAt_ = now;
    // What shows after the screen is read afresh.
    seen_.clear();
    return true;
}

}  // namespace app
