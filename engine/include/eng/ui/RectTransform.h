#pragma once

#include "eng/math/Rect.h"
#include "eng/math/Vector2.h"
#include "eng/scene/Component.h"

namespace eng::ui {

/// The layout rectangle of a control: where it sits relative to its anchor and how large it is, in canvas
/// units. Rotation and scale stay on the object's transform.
class RectTransform : public Component {
public:
    /// Position of the control's pivot relative to its anchor.
    Vector2 anchoredPosition{};
    /// The control's size (with anchors together, as here, its width and height).
    Vector2 sizeDelta{};

    /// The rectangle around the pivot (centred).
    Rect rect() const { return {-sizeDelta.x * 0.5f, -sizeDelta.y * 0.5f, sizeDelta.x, sizeDelta.y}; }
};

}  // namespace eng::ui
