#pragma once

#include <cstdint>

#include "eng/math/Bounds.h"
#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"

namespace eng {

class Collider;
class Rigidbody;

/// A setting of a collider that its shape is made of (its centre, sizes, trigger flag): read as its value, and
/// setting it tells the physics, so that a step looks again only at the colliders that changed.
template <class T>
class ColliderSetting {
public:
    ColliderSetting(Collider* owner, T value) : value_(value), owner_(owner) {}
    ColliderSetting(const ColliderSetting&) = delete;
    ColliderSetting& operator=(const ColliderSetting& other) { return *this = other.value_; }
    ColliderSetting& operator=(const T& value);
    operator const T&() const { return value_; }
    const T& value() const { return value_; }

private:
    T value_;
    Collider* owner_;
};

/// A collision shape of an object, placed by its transform (position, rotation and scale). Each physics step
/// finds the shapes that overlap and tells the components of both objects: trigger contacts when either shape
/// `isTrigger` and at least one belongs to a body; collision contacts between solid shapes when at least one
/// belongs to a moving (non-kinematic) body. A shape on an object without a body of its own belongs to the
/// nearest parent's body (a compound body), and its contacts are told to that body's object too. Only enabled
/// shapes on active objects take part; the object's layer decides what it meets. Colliders and bodies themselves
/// override no contact callback, so the physics never calls theirs.
class Collider : public Component {
public:
    /// Only reports contacts; never pushes.
    ColliderSetting<bool> isTrigger{this, false};
    /// The shape's centre in the object's own space.
    ColliderSetting<Vector3> center{this, Vector3{}};

    /// The body this shape belongs to: its own object's or the nearest parent's (enabled, on an active object);
    /// nullptr for a static shape.
    Rigidbody* attachedRigidbody() const;
    /// The world-space box around the shape.
    Bounds bounds() const;
    /// The point of the shape nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    /// Order of creation among the world's colliders (contacts are told in this order).
    uint64_t serial() const { return serial_; }

protected:
    Collider();
    // Taking part or not is what makes the physics walk all its colliders at the next step: it is told.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    template <class T>
    friend class ColliderSetting;
    // A setting changed: the physics looks at this collider again at its next step.
    void SettingChanged();
    uint64_t serial_ = 0;
    uint32_t entry_ = UINT32_MAX;  // its place in the physics world's list, as of the last step or registration
};

template <class T>
ColliderSetting<T>& ColliderSetting<T>::operator=(const T& value) {
    value_ = value;
    owner_->SettingChanged();
    return *this;
}

}  // namespace eng
