/*
 * Answers for a collision through its collider, giving null when that is null.
 */
#include "eng/physics/Collision.h"

#include "eng/physics/Collider.h"
#include "eng/scene/GameObject.h"

namespace eng {

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

// An index out of range gives a default contact.
ContactPoint Collision::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) return {};
    return contacts[static_cast<size_t>(index)];
}

}  // namespace eng
