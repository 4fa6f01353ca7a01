/*
 * Resolves a hit's rigidbody and transform through its collider, giving null when there is none.
 */
#include "eng/physics/RaycastHit.h"

#include "eng/physics/Collider.h"

namespace eng {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace eng
