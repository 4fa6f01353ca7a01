#pragma once

#include "eng/scene/Component.h"

namespace game {

/// Undoes its parent's scale every frame, so the object keeps the scale of its grandparent's space.
class ForceScale : public eng::Component {
protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
};

}  // namespace game
