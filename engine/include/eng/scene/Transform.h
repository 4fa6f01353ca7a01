#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"
#include "eng/scene/ChildList.h"

namespace eng {

class GameObject;
struct LifeToken;

/// Position, rotation and scale of a scene object, relative to its parent.
class Transform {
public:
    /// The transform of `owner`, at the origin without parent.
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    /// The object this transform places.
    GameObject* gameObject() const { return owner_; }
    /// The life token of that object: a transform lives as long as its object, so a `Handle<Transform>` reads as
    /// none once the object is destroyed.
    const std::shared_ptr<LifeToken>& Life() const;

    /// Position relative to the parent.
    Vector3 localPosition() const { return localPosition_; }
    /// Sets the position relative to the parent.
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Bump();
        Moved();
    }
    /// Rotation relative to the parent.
    Quaternion localRotation() const { return localRotation_; }
    /// Sets the rotation relative to the parent.
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q;
        Bump();
        Turned();
    }
    /// Scale relative to the parent.
    Vector3 localScale() const { return localScale_; }
    /// Sets the scale relative to the parent.
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Bump();
        Turned();
    }
    /// The local rotation as Euler angles in degrees.
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    /// Sets the local rotation from Euler angles in degrees.
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    /// World-space values, through every parent. The position, rotation and scale are remembered until this
    /// transform or one above it changes.
    Vector3 position() const;
    /// Moves to a world position.
    void SetPosition(Vector3 world);
    /// World rotation.
    Quaternion rotation() const;
    /// Turns to a world rotation.
    void SetRotation(Quaternion world);
    /// The world rotation as Euler angles in degrees.
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    /// Sets the world rotation from Euler angles in degrees.
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    /// World scale, as the product of the local scales up the chain.
    Vector3 lossyScale() const;
    /// A number that changes whenever the world pose (position, rotation, scale) may have changed after this
    /// call: this transform's or a parent's local pose was set, or a parent changed. Equal numbers from two calls
    /// mean the same pose, without walking up the chain.
    uint32_t PoseStamp() const {
        position();  // known from here on, so a change above it reaches it
        return stamp_;
    }
    /// Asks the physics to be told of the next change of `PoseStamp` (once): it then looks again at the colliders
    /// of this transform's object at its next step. Asked after `PoseStamp`, so a change above reaches it.
    void WatchPose() const { watched_ = true; }

    /// The local forward axis in world space.
    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    /// The local right axis in world space.
    Vector3 right() const { return rotation() * Vector3::Right(); }
    /// The local up axis in world space.
    Vector3 up() const { return rotation() * Vector3::Up(); }

    /// Point and direction conversions between this transform's local space and world space.
    Vector3 TransformPoint(Vector3 local) const;
    /// A world point in this transform's local space (a zero scale maps to 0).
    Vector3 InverseTransformPoint(Vector3 world) const;
    /// A local direction in world space (rotation only).
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    /// A world direction in local space (rotation only).
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    /// Moves by `delta`, along the local axes unless `worldSpace`.
    void Translate(Vector3 delta, bool worldSpace = false);
    /// Rotates by Euler angles in degrees, in local space unless `worldSpace`.
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    /// Turns the forward axis towards `target`; nothing when already there.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());

    /// The parent, or nullptr for a root.
    Transform* parent() const { return parent_; }
    /// Re-parents (nullptr: to the scene root); keeps the world pose when `worldPositionStays`.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// Direct children.
    int childCount() const { return static_cast<int>(children_.size()); }
    /// A direct child by sibling index.
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    /// Direct children in sibling order.
    const ChildList& children() const { return children_; }
    /// Place among the parent's children (0 for a root).
    int GetSiblingIndex() const;
    /// Moves among the parent's children; an index out of range puts it last.
    void SetSiblingIndex(int index);
    /// Moves to the end of the parent's children.
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    /// Whether `ancestor` is this transform or above it.
    bool IsChildOf(const Transform* ancestor) const;
    /// The first child (depth first) whose object has this name, or nullptr.
    Transform* Find(std::string_view name) const;

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    void DetachFromParent();
    // `SetParent(parent, false)` for a transform just made: a root at the origin, without children, whose pose
    // nobody asked, on an active object.
    void JoinFirstParent(Transform* parent);
    // The remembered position of this transform and those below goes stale: it moved or changed parent.
    void Moved() {
        if (knownBelow_) Forget();
    }
    // Its rotation or scale changed: the positions below it go stale, its own stands.
    void Turned() {
        rotationKnown_ = scaleKnown_ = false;
        if (knownBelow_)
            for (Transform* child : children_) child->Moved();
    }
    void Forget();
    // The pose stamp moves; the physics hears of it when it asked.
    void Bump() {
        ++stamp_;
        if (watched_) Tell();
    }
    void Tell();
    // Something of this transform's world pose is remembered from here on: a change above must reach it.
    void Known() const {
        for (const Transform* t = this; t && !t->knownBelow_; t = t->parent_) t->knownBelow_ = true;
    }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    ChildList children_;
    Vector3 localPosition_{};
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    // position(), rotation() and lossyScale() as last computed, each while it is known. `knownBelow_` is set on
    // every transform at or above one of which any is known, so a change below which nothing is known costs one
    // test.
    mutable Vector3 position_{};
    mutable Quaternion rotation_{};
    mutable Vector3 scale_{};
    mutable bool positionKnown_ = false;
    mutable bool rotationKnown_ = false;
    mutable bool scaleKnown_ = false;
    mutable bool knownBelow_ = false;
    // Bumped by every change of the local pose and whenever the position is forgotten: see `PoseStamp`.
    uint32_t stamp_ = 0;
    mutable bool watched_ = false;  // see `WatchPose`
};

}  // namespace eng
