#pragma once

#include "eng/core/Object.h"
#include "eng/scene/Component.h"

namespace eng::ui {
class Button;
}

namespace game {

/// The haptic of a button press, for the button on the same object while this is enabled.
class HapticFeedbackOnClick : public eng::Component {
public:
    void PlayHaptic();

    eng::Handle<eng::ui::Button> button;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
