#include "KeptShape.h"

#include <cstring>

#include "eng/physics/BoxCollider.h"
#include "eng/physics/CapsuleCollider.h"
#include "eng/physics/SphereCollider.h"
#include "eng/scene/GameObject.h"

namespace eng::detail {

namespace {

void Put(float* out, Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

}  // namespace

void KeptShape::Capture(const Collider& collider, Inputs& out) const {
    Put(out.params, collider.center);
    if (kind_ == ColliderKind::Box) {
        Put(out.params + 3, static_cast<const BoxCollider&>(collider).size);
    } else if (kind_ == ColliderKind::Sphere) {
        out.params[3] = static_cast<const SphereCollider&>(collider).radius;
    } else if (kind_ == ColliderKind::Capsule) {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        out.params[3] = capsule.radius;
        out.params[4] = capsule.height;
        std::memcpy(&out.params[5], &capsule.direction, sizeof(float));
    }
    int depth = 0;
    for (const Transform* t = collider.transform(); t; t = t->parent(), ++depth) {
        if (depth == kMaxDepth) {
            out.depth = -1;
            return;
        }
        Link& link = out.chain[static_cast<size_t>(depth)];
        link.transform = t;
        const Vector3 p = t->localPosition(), s = t->localScale();
        const Quaternion q = t->localRotation();
        Put(link.pose, p);
        link.pose[3] = q.x;
        link.pose[4] = q.y;
        link.pose[5] = q.z;
        link.pose[6] = q.w;
        Put(link.pose + 7, s);
    }
    out.depth = depth;
}

KeptShape::Change KeptShape::Refresh(const Collider& collider) {
    if (!known_) {
        kind_ = KindOf(collider);
        known_ = true;
    }
    Inputs now;
    Capture(collider, now);
    Change change = Change::None;
    if (now.depth < 0 || inputs_.depth != now.depth) {
        change = Change::Reparented;
    } else {
        if (std::memcmp(now.params, inputs_.params, sizeof now.params) != 0) change = Change::Moved;
        for (int i = 0; i < now.depth; ++i) {
            const Link& was = inputs_.chain[static_cast<size_t>(i)];
            const Link& is = now.chain[static_cast<size_t>(i)];
            if (was.transform != is.transform) {
                change = Change::Reparented;
                break;
            }
            if (std::memcmp(was.pose, is.pose, sizeof is.pose) != 0) change = Change::Moved;
        }
    }
    if (change == Change::None) return change;
    inputs_ = now;
    shape = MakeShape(collider, kind_);
    return change;
}

void KeptShape::Remake(const Collider& collider) {
    Capture(collider, inputs_);
    shape = MakeShape(collider, kind_);
}

}  // namespace eng::detail
