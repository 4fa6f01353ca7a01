/*
 * Converts the unsafe band at one edge of the screen into canvas units and writes it as this
 * object's height. Component handles are looked up once in `OnCreate`; the size is recomputed
 * whenever the object is enabled or `Refresh` is called, so a safe area that changes in between is
 * not followed.
 */
#include "game/screens/SafeAreaPadder.h"

#include "eng/app/Application.h"
#include "eng/core/Log.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/LayoutElement.h"
#include "eng/ui/RectTransform.h"

namespace game {

void SafeAreaPadder::OnCreate() {
    if (!_canvas) _canvas = gameObject()->GetComponentInParent<eng::ui::Canvas>();
    _rectTransform = GetComponent<eng::ui::RectTransform>();
    _layoutElement = GetComponent<eng::ui::LayoutElement>();
    if (!_canvas)
        eng::Debug::LogError("SafeAreaPadder [" + name() + "] has no canvas above it: screen pixels are used.");
}

void SafeAreaPadder::Refresh() {
    const float h = GetHeight();
    if (eng::ui::LayoutElement* layout = _layoutElement.Get()) {
        layout->flexibleWidth = 1.0f;
        layout->flexibleHeight = -1.0f;
        // Minimum and preferred height are equal, so a layout has no smaller height to squeeze the
        // spacer to.
        layout->minHeight = h;
        layout->preferredHeight = h;
    }
    if (eng::ui::RectTransform* rect = _rectTransform.Get()) rect->sizeDelta.y = h;
}

// The safe area's y counts from the bottom. On a 2400 px screen with `yMin` 60 and a safe height
// of 2220, Bottom is 60 px and Top is 2400 - 2220 - 60 = 120 px.
float SafeAreaPadder::GetHeight() const {
    const eng::Rect safe = eng::Screen::safeArea();
    switch (position) {
        case Positions::Top:
            return GetPoints(static_cast<float>(eng::Screen::height()) - safe.height - safe.yMin());
        case Positions::Bottom:
            return GetPoints(safe.yMin());
    }
    return 0.0f;
}

float SafeAreaPadder::GetPoints(float pixels) const {
    const float screenHeight = static_cast<float>(eng::Screen::height());
    const eng::ui::Canvas* canvas = _canvas.Get();
    // Without a canvas or a screen height there is no ratio to apply, and the second test also
    // prevents a division by zero.
    if (!canvas || screenHeight <= 0.0f) return pixels;
    return canvas->pixelRect().height * pixels / screenHeight;
}

}  // namespace game
