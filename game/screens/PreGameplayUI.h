#pragma once

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// The pre-level panel with its upgrade and video buttons.
class PreGameplayUI : public eng::Component {
public:
    /// Shows or hides the panel's buttons.
    void TriggerButtons(bool on);

    eng::Handle<eng::GameObject> buttons;
};

}  // namespace game
