#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "eng/core/Object.h"
#include "eng/routine/Coroutine.h"

namespace eng {

class Component;
class GameObject;
class Transform;
class Collider;
struct Collision;
class World;

namespace detail {
/// What the components of one concrete type cast to, learnt at the first ask for each target type: a lookup
/// that asks again (every frame, for some) skips `dynamic_cast`, which compares type names.
struct ComponentType {
    std::vector<int8_t> casts;  // by `CastId`: 0 not asked yet, 1 is one, -1 is not
    // Hashes of the names of the type and of every class it derives from, sorted; worked out at the first cast
    // asked. A target whose name's hash is not among them cannot be one, which spares most first asks a
    // `dynamic_cast` (a type meets every queried type once, and most are not its own).
    std::span<const size_t> lineage;  // in a store kept for the process, as the type itself is
    bool lineageKnown = false;
    // 1 + the type's place in each world's per-type lists, given at its first attach in any world (0: none yet).
    size_t slot = 0;
};
/// The hash `ComponentType::lineage` keeps of a class's name.
size_t TypeNameHash(const std::type_info& type);
/// `type.lineage`, worked out from `c` (of that concrete type) at the first ask: each name's hash once, sorted.
std::span<const size_t> Lineage(ComponentType& type, const Component& c);
/// False when no class in the derivation of `c` (whose concrete type is `type`) has a name hashing to
/// `target`, so that a cast of `c` to that class is null; true when it may be one.
bool MayBeA(ComponentType& type, const Component& c, size_t target);
template <class T>
ComponentType& ComponentTypeOf() {
    static ComponentType type;
    return type;
}
size_t NextCastId();
/// A small number per target type, for `ComponentType::casts` and the world's lists by type.
template <class T>
size_t CastId() {
    static const size_t id = NextCastId();
    return id;
}
}  // namespace detail

/// Behaviour attached to a scene object. The world calls the lifecycle callbacks:
/// `OnCreate` once, when the object is first active (for a scene or a template: after all its objects exist);
/// `OnEnable`/`OnDisable` as the component becomes active and enabled or stops being so;
/// `OnStart` once, before its first frame callback; `OnUpdate` every frame, `OnFixedUpdate` every physics
/// step, `OnLateUpdate` after the frame's routines and tweens; contacts; application pause, focus and quit;
/// `OnDestroy` when it is destroyed (only when `OnCreate` ran).
/// The world walks, for each of `OnFixedUpdate`, `OnUpdate` and `OnLateUpdate`, only the components whose
/// `FrameCallbacksUsed()` names it: a type that overrides one of the three says so there. Likewise a contact
/// reaches only the components whose `ContactCallbacksUsed()` names its callback.
class Component : public Object {
public:
    /// The per-frame callbacks a component type does work in (a mask).
    enum class FrameCallbacks : uint8_t { None = 0, FixedUpdate = 1 << 0, Update = 1 << 1, LateUpdate = 1 << 2 };
    /// The contact callbacks a component type does work in (a mask).
    enum class ContactCallbacks : uint8_t {
        None = 0,
        TriggerEnter = 1 << 0,
        TriggerStay = 1 << 1,
        TriggerExit = 1 << 2,
        CollisionEnter = 1 << 3,
        CollisionStay = 1 << 4,
        CollisionExit = 1 << 5,
    };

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
    /// Which of `OnFixedUpdate`, `OnUpdate` and `OnLateUpdate` this type overrides; asked once, when the
    /// component is attached, and the others are never called for it. A subclass of a type that names some
    /// adds its own to the base's.
    virtual FrameCallbacks FrameCallbacksUsed() const { return FrameCallbacks::None; }
    /// Which of the six contact callbacks (`OnTriggerEnter` to `OnCollisionExit`) this type overrides; asked once,
    /// when the component is attached, and the others are never called for it: most contacts go on for many
    /// steps between objects none of whose components care. A subclass adds its own to the base's.
    virtual ContactCallbacks ContactCallbacksUsed() const { return ContactCallbacks::None; }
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

    template <class T>
    friend T* ComponentCast(Component* c);

    GameObject* owner_ = nullptr;
    detail::ComponentType* type_ = nullptr;  // of its concrete type, set when attached
    uint64_t sequence_ = 0;                  // creation order across the world
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    bool destroying_ = false;       // its teardown began: no more callbacks but the closing ones, each once
    uint8_t contactCallbacks_ = 0;  // `ContactCallbacksUsed()`, asked when attached
    // Both in the one byte the flags above leave free before the pointers: a component is no larger for them.
    uint8_t frameCallbacks_ : 3 = 0;  // `FrameCallbacksUsed()`, asked when attached
    // A routine was started with it as host: only then has a stop of its routines anything to look for.
    uint8_t hostedRoutine_ : 1 = 0;
    // Its neighbours among its world's components of the same concrete type, in creation order, from its attach
    // until the dead leave the registries: a type's first query walks the types that answer it, not every component.
    Component* prevOfType_ = nullptr;
    Component* nextOfType_ = nullptr;
};

/// `c` as a T (a component type or an interface), or nullptr when it is not one; what `dynamic_cast` would
/// say, remembered per concrete type.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        if (!c || !c->type_) return dynamic_cast<T*>(c);
        std::vector<int8_t>& casts = c->type_->casts;
        const size_t id = detail::CastId<T>();
        if (id >= casts.size()) casts.resize(id + 1, 0);
        int8_t& known = casts[id];
        if (known == 0) {
            static const size_t target = detail::TypeNameHash(typeid(T));
            known = detail::MayBeA(*c->type_, *c, target) && dynamic_cast<T*>(c) ? 1 : -1;
        }
        if (known < 0) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
}

constexpr Component::FrameCallbacks operator|(Component::FrameCallbacks a, Component::FrameCallbacks b) {
    return static_cast<Component::FrameCallbacks>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

constexpr Component::ContactCallbacks operator|(Component::ContactCallbacks a, Component::ContactCallbacks b) {
    return static_cast<Component::ContactCallbacks>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

}  // namespace eng
