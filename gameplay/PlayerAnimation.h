#pragma once

#include "eng/scene/Component.h"

namespace game {

/// The runner's animation facade.
class PlayerAnimation : public eng::Component {
public:
    /// Turns the charge animation on or off.
    void TriggerChargeAnimation(bool on) { chargeAnimation_ = on; }
    bool IsChargeAnimationOn() const { return chargeAnimation_; }
    /// Sets the animator boolean "IsSkating".
    void SetSkating(bool on) { skating_ = on; }
    bool IsSkating() const { return skating_; }

private:
    bool chargeAnimation_ = false;
    bool skating_ = false;
};

}  // namespace game
