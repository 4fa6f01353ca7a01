/*
 * Switches one wall between intact and broken by changing its bricks' physics, its two colliders,
 * its animator state and its effects. The bricks' local poses are recorded once, and a later reset
 * puts them back, which is what lets a wall be used again. Pose lists and brick list share one
 * index. Breaking takes two conditions: bricks released from kinematic, and gravity switched on.
 */
#include "game/gameplay/WallProprieties.h"

#include "eng/physics/LayerMask.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"

namespace game {

namespace {

void ShowAndPlay(const eng::Handle<eng::ParticleSystem>& effect) {
    eng::ParticleSystem* particles = effect.Get();
    if (!particles) return;
    particles->gameObject()->SetActive(true);
    particles->Play(true);
}

void Hide(const eng::Handle<eng::ParticleSystem>& effect) {
    if (eng::ParticleSystem* particles = effect.Get()) particles->gameObject()->SetActive(false);
}

}  // namespace

void WallProprieties::OnCreate() {
    // The layer numbers must be known before a reset or a destruction assigns them to bricks.
    defaultLayer = eng::LayerMask::NameToLayer("Default");
    startingLayer = eng::LayerMask::NameToLayer("InertWall");
}

void WallProprieties::OnStart() {
    // Poses already recorded are kept, so bricks that have since moved cannot overwrite the intact
    // layout.
    if (initialTransforms.empty()) GetInitialTransforms();
}

void WallProprieties::GetInitialTransforms() {
    initialTransforms.clear();
    initialRotations.clear();
    for (const auto& handle : wallPartsRB) {
        const eng::Rigidbody* brick = handle.Get();
        // A missing brick still gets a placeholder entry; without it, the later bricks would be
        // restored to their neighbours' poses.
        initialTransforms.push_back(brick ? brick->transform()->localPosition() : eng::Vector3{});
        initialRotations.push_back(brick ? brick->transform()->localRotation() : eng::Quaternion::Identity());
    }
}

void WallProprieties::SetState(int state) {
    if (eng::Animator* animator = breakAnimator.Get()) animator->SetInteger("State", state);
}

void WallProprieties::ResetToOriginalTransforms() {
    SetState(0);
    if (eng::Collider* solid = wallCollider.Get()) solid->SetEnabled(false);
    if (eng::Collider* trigger = triggerCollider.Get()) trigger->SetEnabled(true);
    Hide(breakParticleSystem);
    Hide(shakeParticleSystem);
    // Before the first recording there is no pose to return to, so the bricks are left as they
    // are; the state, colliders and effects above have been reset anyway.
    if (initialTransforms.empty()) return;
    for (size_t i = 0; i < wallPartsRB.size() && i < initialTransforms.size(); ++i) {
        eng::Rigidbody* brick = wallPartsRB[i].Get();
        if (!brick) continue;
        brick->isKinematic = true;
        brick->useGravity = false;
        brick->gameObject()->SetLayer(startingLayer);
        brick->transform()->SetLocalPosition(initialTransforms[i]);
        brick->transform()->SetLocalRotation(initialRotations[i]);
        // Leftover motion is cleared, or a brick would carry on with it once it is made
        // non-kinematic again.
        brick->velocity = {};
        brick->angularVelocity = {};
    }
}

void WallProprieties::ResetKinematic() {
    for (const auto& handle : wallPartsRB)
        if (eng::Rigidbody* brick = handle.Get()) brick->isKinematic = false;
}

void WallProprieties::MakeKinematic() {
    for (const auto& handle : wallPartsRB)
        if (eng::Rigidbody* brick = handle.Get()) brick->isKinematic = true;
}

// The kinematic flag is not touched here: bricks fall only if ResetKinematic has released them,
// and those held by MakeKinematic stay put.
void WallProprieties::PrepareForDestruction() {
    for (const auto& handle : wallPartsRB)
        if (eng::Rigidbody* brick = handle.Get()) brick->gameObject()->SetLayer(defaultLayer);
    for (const auto& handle : wallPartsRB)
        if (eng::Rigidbody* brick = handle.Get()) brick->useGravity = true;
}

void WallProprieties::BreakAnimation() {
    SetState(1);
    ShowAndPlay(breakParticleSystem);
}

void WallProprieties::ShakeAnimation() {
    SetState(2);
    ShowAndPlay(shakeParticleSystem);
}

}  // namespace game
