#pragma once

#include <limits>
#include <string>
#include <vector>

#include "eng/math/Vector3.h"
#include "eng/physics/BoxCollider.h"
#include "eng/physics/CapsuleCollider.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Collision.h"
#include "eng/physics/LayerMask.h"
#include "eng/physics/RaycastHit.h"
#include "eng/physics/Rigidbody.h"
#include "eng/physics/SphereCollider.h"

namespace eng {

/// The current world's physics settings and queries. Queries read the shapes where their transforms are
/// now and ignore disabled shapes and inactive objects.
struct Physics {
    /// (0, -9.81, 0) unless set.
    static Vector3 gravity();
    /// Sets the acceleration every body with `useGravity` gets.
    static void SetGravity(Vector3 gravity);
    /// Names a layer (0 to 31) for `LayerMask::NameToLayer`; an out-of-range layer logs an error.
    static void DefineLayer(int layer, std::string name);
    /// Stops (or restores) every contact between shapes of layers `a` and `b`.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// Whether contacts between the two layers are stopped.
    static bool GetIgnoreLayerCollision(int a, int b);
    /// The nearest shape on `mask` that the ray from `origin` along `direction` meets within `maxDistance`;
    /// rays starting inside a shape do not meet it. Triggers count only with `hitTriggers`.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask mask = LayerMask::Everything(), bool hitTriggers = false);
    /// The shapes on `mask` that overlap the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = LayerMask::Everything(),
                                                bool hitTriggers = true);
};

}  // namespace eng
