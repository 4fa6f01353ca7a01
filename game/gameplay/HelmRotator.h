#pragma once

#include "eng/scene/Component.h"

namespace game {

/// A decorative piece that turns in step with the track's pickups.
class HelmRotator : public eng::Component {
protected:
    // After the frame's updates, routines and tweens, however the rotator turns.
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::LateUpdate; }
    void OnLateUpdate() override;

private:
    bool rotatorMissing_ = false;
};

}  // namespace game
