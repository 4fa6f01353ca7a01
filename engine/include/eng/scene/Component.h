#pragma once

#include <string>

#include "eng/core/Object.h"
#include "eng/routine/Coroutine.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;
class World;

/// Behaviour attached to a scene object. The world calls the lifecycle callbacks:
/// `OnCreate` once, when the object is first active (for a scene or a template: after all its objects exist);
/// `OnEnable`/`OnDisable` as the component becomes active and enabled or stops being so;
/// `OnStart` once, before its first frame callback; `OnUpdate` every frame, `OnFixedUpdate` every physics
/// step, `OnLateUpdate` after the frame's routines and tweens; contacts; application pause, focus and quit;
/// `OnDestroy` when it is destroyed (only when `OnCreate` ran).
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    /// The object holding this component.
    GameObject* gameObject() const { return owner_; }
    /// The holding object's transform.
    Transform* transform() const;
    /// The object's name.
    const std::string& name() const;

    /// The component's own enabled flag.
    bool enabled() const { return enabled_; }
    /// Sets the enabled flag; on a created component of an active object `OnEnable`/`OnDisable` run at once.
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a timed routine hosted by this component: the body runs at once up to its first yield. The
    /// routine stops when this component is destroyed or its object deactivated. An inactive host logs an
    /// error and starts nothing.
    RoutineHandle StartRoutine(Coroutine routine);
    /// Stops one routine (and what it waits for); nothing when it has ended.
    void StopRoutine(RoutineHandle routine);
    /// Stops every routine this component hosts.
    void StopAllRoutines();

    /// The first live component of type T on the same object, or nullptr.
    template <class T>
    T* GetComponent() const;

protected:
    /// Once, when the object is first active; for a batch after all its objects exist.
    virtual void OnCreate() {}
    /// When the component becomes enabled on an active object (right after `OnCreate` the first time).
    virtual void OnEnable() {}
    /// When it stops being enabled or its object stops being active, and before `OnDestroy`.
    virtual void OnDisable() {}
    /// Once, at the start of the first frame after its first `OnEnable`, before its first `OnUpdate`.
    virtual void OnStart() {}
    /// Every frame while started and enabled, in creation order.
    virtual void OnUpdate() {}
    /// Every physics step while started and enabled; `Time::DeltaTime()` is the fixed step.
    virtual void OnFixedUpdate() {}
    /// Every frame after routines, posted work and tweens.
    virtual void OnLateUpdate() {}
    /// A trigger contact with `other` began in this physics step.
    virtual void OnTriggerEnter(Collider* other) {}
    /// A trigger contact with `other` went on through this physics step.
    virtual void OnTriggerStay(Collider* other) {}
    /// A trigger contact with `other` ended in this physics step.
    virtual void OnTriggerExit(Collider* other) {}
    /// A solid contact began in this physics step.
    virtual void OnCollisionEnter(const Collision& collision) {}
    /// A solid contact went on through this physics step.
    virtual void OnCollisionStay(const Collision& collision) {}
    /// A solid contact ended in this physics step.
    virtual void OnCollisionExit(const Collision& collision) {}
    /// The application went to the background (true) or came back (false); enabled components only.
    virtual void OnApplicationPause(bool paused) {}
    /// The application gained (true) or lost focus; enabled components only.
    virtual void OnApplicationFocus(bool focused) {}
    /// The application quits; enabled components only, before the quitting flag is set.
    virtual void OnApplicationQuit() {}
    /// Once, when a created component is destroyed (after `OnDisable`).
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class PhysicsWorld;

    GameObject* owner_ = nullptr;
    uint64_t sequence_ = 0;  // creation order across the world
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    bool destroying_ = false;  // its teardown began: no more callbacks but the closing ones, each once
};

}  // namespace eng
