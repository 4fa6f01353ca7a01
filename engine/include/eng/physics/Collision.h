#pragma once

#include <vector>

#include "eng/math/Vector3.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// Where two solid shapes touch, seen from one of them.
struct ContactPoint {
    Vector3 point{};
    /// Points from the other shape towards this one: the way this shape is pushed.
    Vector3 normal{};
    /// Distance between the shapes; negative while they overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// A collision contact as told to one side: the other shape and how the two met. Valid during the callback.
struct Collision {
    /// The other shape.
    Collider* collider = nullptr;
    /// The other shape's body, or nullptr when it is static.
    Rigidbody* rigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    /// Velocity of this side relative to the other, before the contact pushed them apart.
    Vector3 relativeVelocity{};
    /// The impulse the contact gave this side's body in this physics step (zero for a resting contact).
    Vector3 impulse{};

    /// The other shape's object.
    GameObject* gameObject() const;
    /// The other shape's transform.
    Transform* transform() const;
    /// How many contact points there are (0 in an exit).
    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// Contact `index`; a default contact when out of range.
    ContactPoint GetContact(int index) const;
};

}  // namespace eng
