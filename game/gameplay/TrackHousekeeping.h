#pragma once

#include "eng/math/Vector3.h"
#include "eng/physics/LayerMask.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "game/kit/PooledObjectTag.h"

namespace game {

/// Hides a track object once the runner has passed it and gone far, checked once a second rather than every
/// frame.
class ObjectDisabler : public eng::Component {
public:
    static constexpr float kCheckSeconds = 1.0f;
    static constexpr float kPassedWithin = 10.0f;
    static constexpr float kHiddenBeyond = 50.0f;

    void OnStart() override;

    bool passedMe = false;

private:
    eng::Coroutine Watch();
    /// One check; false once the object is hidden.
    bool Check();
};

/// A pillar of the scenery that hides itself where it would stand on the road.
class EnvironmentPillar : public eng::Component {
public:
    void CheckRoadCollision();

    eng::Vector3 ScanSize{4.5f, 1, 4.5f};
    eng::LayerMask GroundMask = eng::LayerMask::Everything();
    float YDetectionOffset = 100;
    float YCheckDistance = 200;
};

/// The finish portal's turn about its own z axis, 360 degrees in 10 s.
class FinishRotation : public eng::Component {
public:
    static constexpr float kTurnSeconds = 10.0f;

    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnStart() override;
    void OnUpdate() override;

    eng::Handle<eng::GameObject> finishPortal;

private:
    eng::Vector3 base_{};
    float elapsed_ = -1;  // negative until started and after the turn
};

/// Marks scenery that the designers' tools switch; it does nothing at run time.
class EnvDisabler : public eng::Component {};

/// Holds one object taken from a pool while it is shown, and gives it back with it.
class PoolObjectSpawner : public eng::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    PooledObjectTag objectToSpawn = PooledObjectTag::Collectable;
    eng::Handle<eng::GameObject> held;

private:
    bool isQuitting_ = false;
};

/// On a pooled effect: gives it back to its pool once it has played, so a pool taken from again and again keeps
/// its size.
class ReturnToPoolWhenDone : public eng::Component {
public:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnEnable() override;
    void OnUpdate() override;

    PooledObjectTag poolTag = PooledObjectTag::RocketExplosionVfx;
    /// Seconds (scaled) the effect plays.
    float lifetime = 1.5f;

private:
    float left_ = 0;
};

}  // namespace game
