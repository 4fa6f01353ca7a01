#pragma once

#include "eng/core/Object.h"
#include "eng/math/Rect.h"
#include "eng/render/Camera.h"
#include "eng/scene/Component.h"

namespace eng::ui {

/// The root of a screen's controls. A canvas drawn by a camera lies on a plane `planeDistance` units in front
/// of `worldCamera`; without a camera it covers the screen.
class Canvas : public Component {
public:
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;

    /// The screen area the canvas is drawn into, in pixels from the bottom-left corner: the whole screen.
    Rect pixelRect() const;
};

/// Fades and blocks a group of controls together: `alpha` multiplies the group's opacity.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace eng::ui
