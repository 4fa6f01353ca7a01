#pragma once

#include "eng/core/Object.h"
#include "eng/scene/Component.h"

namespace game {

class ArrowBounce;
class Cameras;

/// A guide arrow above a pickup: faces the main camera about the vertical axis and bobs with `ArrowBounce`.
class Arrow : public eng::Component {
protected:
    void OnStart() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;

private:
    eng::Handle<ArrowBounce> bounce_;
    eng::Handle<Cameras> cameras_;
};

}  // namespace game
