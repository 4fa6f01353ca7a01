#pragma once

#include "eng/scene/Component.h"

namespace eng::ui {

/// What a control asks of the layout group it sits in: its minimum, preferred and flexible sizes, in canvas
/// units. A negative value asks nothing of that kind (the group uses the control's own size).
class LayoutElement : public Component {
public:
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    /// The share of the group's spare width this control takes, relative to its siblings'.
    float flexibleWidth = -1.0f;
    /// The share of the group's spare height.
    float flexibleHeight = -1.0f;
    /// Left out of the group's layout altogether.
    bool ignoreLayout = false;
};

}  // namespace eng::ui
