#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Geometry.h"
#include "eng/core/Blocks.h"
#include "eng/physics/BoxCollider.h"
#include "eng/physics/CapsuleCollider.h"
#include "eng/physics/SphereCollider.h"
#include "eng/scene/GameObject.h"

namespace eng::detail {

/// A collider's world shape, kept from one step to the next and remade only when what it is made of changed:
/// the collider's parameters or the local pose of a transform from its object up to the root.
class KeptShape {
public:
    /// What a refresh found.
    enum class Change {
        None,       // the kept shape is the collider's shape now
        Moved,      // remade: a parameter or a pose changed
        Reparented  // remade, and the objects above the collider are others (or it was never made)
    };

    // The inputs it compares are kept apart: walking many kept shapes then touches little memory.
    KeptShape() : inputs_(new (TakeBlock(sizeof(Inputs))) Inputs()) {}

    /// Brings the shape up to date with `collider`, which must be the same collider every call.
    Change Refresh(const Collider& collider);
    /// Remakes the shape where the collider is now, after the shape itself was moved by hand.
    void Remake(const Collider& collider);
    /// Whether `shape` is the collider's shape now, as a refresh would find it without remaking it: nothing up its
    /// chain was moved or reparented, and its parameters are those kept. Not while the step moves shapes by hand.
    /// Asked of every steady collider each step, so it is inline.
    bool Current(const Collider& collider) const { return SameChain(collider) && SameParams(collider); }
    /// Whether the objects up the collider's chain are still those kept (the pose may have changed, too).
    bool SameChain(const Collider& collider) const {
        // Asked only of colliders on an object.
        return known_ && inputs_->depth >= 0 && collider.gameObject()->transform()->PoseStamp() == inputs_->stamp;
    }

    /// Whether `Current` asks the collider's transform's `PoseStamp`: seen, and its chain short enough to keep.
    bool Watchable() const { return known_ && inputs_->depth >= 0; }
    /// Whether a refresh has seen the collider (and so knows its kind).
    bool Known() const { return known_; }
    /// The collider's shape now, outside a step: the kept one when current, else one made for the asker and kept
    /// aside, which the next refresh (or asker) takes instead of making it again while the collider's transform's
    /// `PoseStamp` and its parameters stay as they were.
    const Shape& ShapeNow(const Collider& collider) const;

    Shape shape;

private:
    // How many transforms up a chain are remembered; a deeper collider is remade every time.
    static constexpr int kMaxDepth = 8;
    struct Link {
        const Transform* transform = nullptr;
        float pose[10] = {};  // local position, rotation and scale, compared bit for bit
    };
    struct Inputs {
        float params[7] = {};  // centre and the kind's sizes, compared bit for bit
        int depth = -1;        // -1: never captured, or too deep to keep
        uint32_t stamp = 0;    // the collider's transform's `PoseStamp` when captured or last found unchanged
        std::array<Link, kMaxDepth> chain{};
        // The shape `ShapeNow` made, with the stamp and parameters it was made from.
        bool spareMade = false;
        uint32_t spareStamp = 0;
        float spareParams[7] = {};
        Shape spare;
    };

    void Capture(const Collider& collider, Inputs& out) const;
    void Params(const Collider& collider, float* out) const;
    // Whether the collider's parameters are the kept ones, bit for bit, compared where they stand. The slots a
    // kind does not use stay 0 in the kept parameters, as in those `Params` gives.
    // Bit for bit, a word at a time: a memcmp of a few floats is a library call, this is a few loads.
    static bool SameWords(const void* a, const void* b, size_t words) {
        for (size_t i = 0; i < words; ++i) {
            uint32_t x = 0, y = 0;
            std::memcpy(&x, static_cast<const char*>(a) + i * sizeof x, sizeof x);
            std::memcpy(&y, static_cast<const char*>(b) + i * sizeof y, sizeof y);
            if (x != y) return false;
        }
        return true;
    }
    bool SameParams(const Collider& collider) const {
        const float* kept = inputs_->params;
        if (!SameWords(&collider.center.value(), kept, 3)) return false;
        if (kind_ == ColliderKind::Box)
            return SameWords(&static_cast<const BoxCollider&>(collider).size.value(), kept + 3, 3);
        if (kind_ == ColliderKind::Sphere)
            return SameWords(&static_cast<const SphereCollider&>(collider).radius.value(), kept + 3, 1);
        if (kind_ == ColliderKind::Capsule) {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            return SameWords(&capsule.radius.value(), kept + 3, 1) && SameWords(&capsule.height.value(), kept + 4, 1) &&
                   SameWords(&capsule.direction.value(), kept + 5, 1);
        }
        return true;
    }
    static void Pose(const Transform& t, float* out);
    // The shape the collider has now, at its transform's `stamp`: the spare when made from the same inputs.
    Shape Make(const Collider& collider, uint32_t stamp) const;

    ColliderKind kind_ = ColliderKind::Point;
    bool known_ = false;
    // From the scene's blocks: a build makes hundreds of colliders in one frame.
    struct GiveInputs {
        void operator()(Inputs* in) const noexcept {
            in->~Inputs();
            GiveBlock(in, sizeof(Inputs));
        }
    };
    static_assert(alignof(Inputs) <= 16, "blocks are aligned to 16 bytes");
    std::unique_ptr<Inputs, GiveInputs> inputs_;
};

}  // namespace eng::detail
