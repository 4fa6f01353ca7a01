#pragma once

#include <vector>

#include "eng/anim/Animator.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/Component.h"

namespace game {

/// The pieces of one wall: its bricks, its trigger volume that the boss enters, the solid collider of the wall
/// that stops the boss, and its break and shake effects. Intact bricks lie still on the "InertWall" layer, which
/// meets neither the runner nor the boss; a broken wall's bricks fall on the "Default" layer.
class WallProprieties : public eng::Component {
public:
    /// Records the bricks' local positions and rotations, once per wall object.
    void GetInitialTransforms();
    /// Back to intact: "State" 0, trigger on, solid collider off, effects hidden, and (once recorded) every brick
    /// back in place, kinematic, without gravity, on "InertWall", at rest.
    void ResetToOriginalTransforms();
    void ResetKinematic();
    /// Kinematic bricks are not moved by the boss's impact.
    void MakeKinematic();
    /// The bricks fall and scatter.
    void PrepareForDestruction();
    void BreakAnimation();
    void ShakeAnimation();

    /// Integer parameter "State": 0 intact, 1 broken, 2 shaking; optional.
    eng::Handle<eng::Animator> breakAnimator;
    std::vector<eng::Handle<eng::Rigidbody>> wallPartsRB;
    std::vector<eng::Vector3> initialTransforms;
    std::vector<eng::Quaternion> initialRotations;
    eng::Handle<eng::Collider> triggerCollider;
    eng::Handle<eng::Collider> wallCollider;
    eng::Handle<eng::ParticleSystem> breakParticleSystem, shakeParticleSystem;
    int defaultLayer = 0;
    int startingLayer = 0;
    /// Index in the row, for passable walls.
    int wallIndex = 0;
    bool unlockedWall = false;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetState(int state);
};

}  // namespace game
