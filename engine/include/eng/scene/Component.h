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

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    /// The object's name.
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Starts a timed routine hosted by this component: the body runs at once up to its first yield. The
    /// routine stops when this component is destroyed or its object deactivated. An inactive host logs an
    /// error and starts nothing.
    RoutineHandle StartRoutine(Coroutine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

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
