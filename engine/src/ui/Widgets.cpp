/*
 * Gives labels, canvases and buttons their basic behaviour, and tells whether a point lies over a
 * button.
 */
#include "eng/ui/Widgets.h"

#include "eng/World.h"
#include "eng/app/Application.h"
#include "eng/trace/Trace.h"
#include "eng/ui/Canvas.h"

namespace eng::ui {

void Label::SetText(std::string text) {
    // Setting the same text again leaves no trace record, so the trace lists changes only.
    if (text == text_) return;
    text_ = std::move(text);
    if (Trace::Enabled()) World::Current().Emit("text", {{"object", name()}, {"text", text_}});
}

Rect Canvas::pixelRect() const {
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

bool Button::CanClick() const { return isActiveAndEnabled() && interactable; }

bool Button::Click() {
    if (!CanClick()) return false;
    onClick.Invoke();
    return true;
}

// A button with `interactable` off still counts here, unlike in `CanClick`, so a touch on it is
// reported as over a control.
bool IsPointOverControl(Vector2 point) {
    // Asked at every touch: the list keeps its capacity from one question to the next.
    thread_local std::vector<Button*> buttons;
    World::Current().FindObjectsOfType(buttons);
    for (const Button* button : buttons) {
        const Rect& area = button->screenRect;
        if (button->isActiveAndEnabled() && area.width > 0 && area.height > 0 && area.Contains(point)) return true;
    }
    return false;
}

}  // namespace eng::ui
