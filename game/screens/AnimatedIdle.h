#pragma once

#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"

namespace game {

/// A breathing scale loop (from `delay` on, in real time) and a constant spin (in game time) while shown.
class AnimatedIdle : public eng::Component {
public:
    /// Whether the squared distance of a and b, in double precision, is below 0.0001.
    static bool V3Equal(eng::Vector3 a, eng::Vector3 b);

    /// Start the loop from `from` rather than the current scale.
    bool fromScale = false;
    eng::Vector3 from = eng::Vector3::One();
    /// The scale the loop breathes to, on every axis.
    float scaleIncrease = 1.0f;
    /// Seconds of real time before the loop starts.
    float delay = 0.0f;
    /// Degrees per second about each local axis.
    eng::Vector3 rotationSpeed{};

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void StartBreathing();
};

}  // namespace game
