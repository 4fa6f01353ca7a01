#pragma once

#include <vector>

#include "eng/anim/Animator.h"
#include "eng/core/Event.h"
#include "eng/math/Vector3.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Collision.h"
#include "eng/physics/Rigidbody.h"
#include "eng/scene/Component.h"

namespace game {

class ListenCollisionEnter;

/// One limb of a ragdoll.
struct RagdollPart {
    eng::Handle<eng::Rigidbody> body;
    eng::Handle<eng::Collider> collider;
    eng::Handle<ListenCollisionEnter> listenCollisionEnter;
};

/// A model's limbs as bodies: off, they follow the animation (kinematic, colliders off); on, the animator stops and
/// they fall under physics.
class Ragdoll : public eng::Component {
public:
    /// Whether the first part's collider is on; false without parts or without that collider.
    bool IsEnabled() const;
    void SetIsEnabled(bool on);
    /// The parts' bodies in order.
    std::vector<eng::Rigidbody*> Bodies() const;
    /// `impulse` on every part's body.
    void AddImpulse(eng::Vector3 impulse);
    void Enable() { SetIsEnabled(true); }
    void Disable() { SetIsEnabled(false); }
    /// A set-up action: every body below becomes a part (with a listener, on `layer`), the root first.
    void FindBodies();

    /// A collision that began on any part.
    eng::Event<Ragdoll, const eng::Collision&> AnyPartCollided;
    /// Switched off while the ragdoll is on; optional.
    eng::Handle<eng::Animator> animator;
    /// The physics layer of every part.
    int layer = 0;
    std::vector<RagdollPart> parts;
    /// Listed first when set.
    eng::Handle<eng::Rigidbody> root;
    /// Bodies that only follow the kinematic switch.
    std::vector<eng::Handle<eng::Rigidbody>> additionalBodies;

protected:
    void OnStart() override;

private:
    void Forward(const eng::Collision& collision) { AnyPartCollided.Invoke(collision); }
};

}  // namespace game
