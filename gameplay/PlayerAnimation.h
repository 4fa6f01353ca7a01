#pragma once

#include "eng/scene/Component.h"

namespace game {

/// The runner's animation facade.
class PlayerAnimation : public eng::Component {
public:
    /// Turns the charge animation on or off.
    void TriggerChargeAnimation(bool on) { chargeAnimation_ = on; }
    bool IsChargeAnimationOn() const { return chargeAnimation_; }

private:
    bool chargeAnimation_ = false;
};

}  // namespace game
