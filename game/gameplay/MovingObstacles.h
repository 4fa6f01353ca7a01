#pragma once

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

class SoundArea;

// The moving obstacles keep their own clocks in scaled time rather than the shared tweens: the runner's reset
// ends every tween in the game, and the track's machinery must keep going through it. They move by transform
// every frame, which allocates nothing.

/// An arm beside the road that swings down across it and back up, every 3.25 s from a random start.
class SideObstacle : public eng::Component {
public:
    static constexpr float kMaxStartDelay = 4.0f;
    static constexpr float kRepeatSeconds = 3.25f;
    static constexpr float kDownSeconds = 2.0f;
    static constexpr float kUpSeconds = 1.0f;
    static constexpr float kUpAngle = 90.0f;

    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnStart() override;
    void OnUpdate() override;

    /// The arm's z angle at `t` seconds into a swing.
    static float AngleAt(float t);

    eng::Handle<eng::GameObject> brat;
    eng::Handle<SoundArea> sfx;

private:
    eng::Vector3 base_{};  // the arm's own angles; the swing sets z
    float untilFirst_ = 0;
    float inSwing_ = -1;  // seconds into the current repeat; negative before the first
};

/// A bar that turns about its up axis for ever.
class SpinObstacle : public eng::Component {
public:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnStart() override;
    void OnUpdate() override;

    eng::Handle<eng::GameObject> brat;
    float fullRotationTime = 4.0f;

private:
    eng::Vector3 base_{};
    float elapsed_ = 0;
    bool started_ = false;
};

/// A block that slides from one edge of the road to the other and back, for ever.
class LeftRightObstacle : public eng::Component {
public:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnStart() override;
    void OnUpdate() override;

    /// The slide's offset at `t` seconds from its start, for a road of half width `limit` crossed in `each`.
    static float OffsetAt(float t, float limit, float each);

    eng::Handle<eng::GameObject> objectToMove;
    float startDelay = 0;

private:
    float elapsed_ = 0;
    bool started_ = false;
};

}  // namespace game
