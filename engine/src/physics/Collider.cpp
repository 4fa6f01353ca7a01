#include "eng/physics/Collider.h"

#include "Geometry.h"
#include "eng/World.h"
#include "eng/physics/PhysicsWorld.h"

namespace eng {

Collider::Collider() : serial_(World::Current().Physics().Register(this)) {}

void Collider::OnEnable() { gameObject()->scene()->world()->Physics().ColliderToggled(); }

void Collider::OnDisable() { gameObject()->scene()->world()->Physics().ColliderToggled(); }

void Collider::SettingChanged() {
    // Set before it is on an object, it is made whole at its first step anyway.
    if (GameObject* go = gameObject()) go->scene()->world()->Physics().ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return PhysicsWorld::BodyOf(*this); }

Bounds Collider::bounds() const { return gameObject() ? World::Current().Physics().BoundsOf(*this) : Bounds(); }

// Without a game object there is no pose to build a shape from, so the point comes back unchanged.
Vector3 Collider::ClosestPoint(Vector3 point) const {
    return gameObject() ? detail::ClosestPoint(detail::MakeShape(*this), point) : point;
}

}  // namespace eng
