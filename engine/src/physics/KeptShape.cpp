/*
 * Keeps a collider's world shape together with the inputs it was made from, and makes it again
 * only when those inputs differ. A refresh first compares the transform's stamp and the
 * parameters, and walks the parent chain only when the stamp moved on. Whatever it finds is
 * written back, so that the next refresh compares against the present state. Queries between
 * refreshes leave that record alone and fill a separate spare shape, which a later refresh can
 * take over.
 */
#include "KeptShape.h"

#include <cstring>
#include <iterator>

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

// Slots 0 to 2 hold the centre and the kind's sizes start at 3: a box fills up to 5, a sphere only
// 3. Slots a kind does not use are left untouched, so callers pass zeroed arrays for whole-array
// comparisons to hold.
void KeptShape::Params(const Collider& collider, float* out) const {
    Put(out, collider.center);
    if (kind_ == ColliderKind::Box) {
        Put(out + 3, static_cast<const BoxCollider&>(collider).size);
    } else if (kind_ == ColliderKind::Sphere) {
        out[3] = static_cast<const SphereCollider&>(collider).radius;
    } else if (kind_ == ColliderKind::Capsule) {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        out[3] = capsule.radius;
        out[4] = capsule.height;
        // The direction's bits are copied without converting them to a float, because SameParams
        // compares them as a raw word.
        std::memcpy(&out[5], &capsule.direction.value(), sizeof(float));
    }
}

void KeptShape::Pose(const Transform& t, float* out) {
    const Vector3 p = t.localPosition(), s = t.localScale();
    const Quaternion q = t.localRotation();
    Put(out, p);
    out[3] = q.x;
    out[4] = q.y;
    out[5] = q.z;
    out[6] = q.w;
    Put(out + 7, s);
}

void KeptShape::Capture(const Collider& collider, Inputs& out) const {
    Params(collider, out.params);
    int depth = 0;
    for (const Transform* t = collider.transform(); t; t = t->parent(), ++depth) {
        // A chain of exactly 8 transforms still fits; a ninth sets depth to -1, which makes every
        // later refresh capture and remake.
        if (depth == kMaxDepth) {
            out.depth = -1;
            return;
        }
        Link& link = out.chain[static_cast<size_t>(depth)];
        link.transform = t;
        Pose(*t, link.pose);
    }
    out.depth = depth;
    out.stamp = collider.transform()->PoseStamp();
}

KeptShape::Change KeptShape::Refresh(const Collider& collider) {
    if (!known_) {
        kind_ = KindOf(collider);
        known_ = true;
    }
    // Compared where they are kept: a steady shape copies nothing.
    Change change = Change::None;
    const uint32_t stamp = collider.transform()->PoseStamp();
    if (inputs_->depth >= 0 && stamp == inputs_->stamp) {
        // No pose up the chain changed: only the collider's own parameters may have.
        float params[std::size(Inputs{}.params)] = {};
        Params(collider, params);
        if (SameWords(params, inputs_->params, std::size(params))) return change;
        change = Change::Moved;
    } else if (inputs_->depth < 0) {
        change = Change::Reparented;
    } else {
        float params[std::size(Inputs{}.params)] = {};
        Params(collider, params);
        if (!SameWords(params, inputs_->params, std::size(params))) change = Change::Moved;
        int depth = 0;
        for (const Transform* t = collider.transform(); t; t = t->parent(), ++depth) {
            // The depth test must come first: with 8 links kept, a ninth transform would otherwise
            // index past the array.
            if (depth == inputs_->depth || inputs_->chain[static_cast<size_t>(depth)].transform != t) {
                change = Change::Reparented;
                break;
            }
            float pose[std::size(Link{}.pose)];
            Pose(*t, pose);
            Link& link = inputs_->chain[static_cast<size_t>(depth)];
            if (!SameWords(pose, link.pose, std::size(pose))) {
                change = Change::Moved;
                // Kept as the capture would keep it: the same transforms, so only the poses that changed differ.
                std::memcpy(link.pose, pose, sizeof pose);
            }
        }
        // Catches a chain that got shorter: with 3 links kept and 2 walked, every link matched but
        // the depths differ.
        if (change != Change::Reparented && depth != inputs_->depth) change = Change::Reparented;
        if (change == Change::Moved) {
            // The chain's links hold its poses now; the capture is left only the parameters and the stamp.
            std::memcpy(inputs_->params, params, sizeof params);
            inputs_->stamp = stamp;
            shape = Make(collider, stamp);
            return change;
        }
    }
    if (change == Change::None) {
        // The stamp moved on but all bits match, so storing it lets the next refresh skip the
        // walk.
        inputs_->stamp = stamp;
        return change;
    }
    Capture(collider, *inputs_);
    shape = Make(collider, stamp);
    return change;
}

// Uses the kind found by an earlier refresh, and never takes the spare.
void KeptShape::Remake(const Collider& collider) {
    Capture(collider, *inputs_);
    shape = MakeShape(collider, kind_);
}

Shape KeptShape::Make(const Collider& collider, uint32_t stamp) const {
    Inputs& in = *inputs_;
    if (in.spareMade && in.spareStamp == stamp) {
        float params[std::size(Inputs{}.params)] = {};
        Params(collider, params);
        // The same pose and parameters make the same shape, bit for bit.
        if (SameWords(params, in.spareParams, std::size(params))) return in.spare;
    }
    return MakeShape(collider, kind_);
}

// The reference is to the kept shape or the spare, so a later call may overwrite what it shows.
const Shape& KeptShape::ShapeNow(const Collider& collider) const {
    if (Current(collider)) return shape;
    Inputs& in = *inputs_;
    const uint32_t stamp = collider.transform()->PoseStamp();
    float params[std::size(Inputs{}.params)] = {};
    Params(collider, params);
    if (!(in.spareMade && in.spareStamp == stamp && SameWords(params, in.spareParams, std::size(params)))) {
        in.spare = MakeShape(collider, kind_);
        in.spareMade = true;
        in.spareStamp = stamp;
        std::memcpy(in.spareParams, params, sizeof params);
    }
    return in.spare;
}

}  // namespace eng::detail
