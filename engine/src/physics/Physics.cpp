/*
 * Static entry points that forward each call to the physics world owned by the current `World`,
 * and keep no state of their own.
 */
#include "eng/physics/Physics.h"

#include "eng/World.h"
#include "eng/physics/PhysicsWorld.h"

namespace eng {

namespace {
PhysicsWorld& Current() { return World::Current().Physics(); }
}  // namespace

Vector3 Physics::gravity() { return Current().gravity; }

// Awake bodies pick this up at their next integration; a sleeping one stays asleep, since only a
// flip of its `useGravity` counts as stirring.
void Physics::SetGravity(Vector3 gravity) { Current().gravity = gravity; }

void Physics::DefineLayer(int layer, std::string name) { Current().DefineLayer(layer, std::move(name)); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { Current().IgnoreLayerCollision(a, b, ignore); }

// Inverted: a layer outside 0 to 31 collides with everything, so this answers false for it.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !Current().LayersCollide(a, b); }

// `direction` may have any length but zero, which finds nothing; `hit` is written only when
// something is hit.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      bool hitTriggers) {
    return Current().Raycast(origin, direction, hit, maxDistance, mask, hitTriggers);
}

// A negative radius counts as 0.
std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask, bool hitTriggers) {
    return Current().OverlapSphere(center, radius, mask, hitTriggers);
}

}  // namespace eng
