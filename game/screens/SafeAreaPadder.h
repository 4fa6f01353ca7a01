#pragma once

#include "eng/core/Object.h"
#include "eng/scene/Component.h"

namespace eng::ui {
class Canvas;
class LayoutElement;
class RectTransform;
}  // namespace eng::ui

namespace game {

/// A spacer as tall as the screen's unsafe band above (Top) or below (Bottom) the safe area, in canvas units.
class SafeAreaPadder : public eng::Component {
public:
    enum class Positions { Top = 0, Bottom = 1 };

    /// Sizes the layout element and the rectangle's height to `GetHeight`.
    void Refresh();
    /// The band's height in canvas units; 0 for other positions.
    float GetHeight() const;
    /// Screen pixels in canvas units.
    float GetPoints(float pixels) const;

    /// Taken from the nearest canvas above when not set.
    eng::Handle<eng::ui::Canvas> _canvas;
    Positions position = Positions::Top;
    eng::Handle<eng::ui::RectTransform> _rectTransform;
    eng::Handle<eng::ui::LayoutElement> _layoutElement;

protected:
    void OnCreate() override;
    void OnEnable() override { Refresh(); }
};

}  // namespace game
