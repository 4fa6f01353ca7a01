/*
 * Throws a loose object when the runner hits it. The contact's impulse is compared with the
 * runner's heading to pick a side, and the force is then applied in the runner's own axes. The
 * first hit sets a flag that blocks further throws until the component is enabled again.
 */
#include "game/gameplay/EjectAwayOnImpactWithPlayer.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Random.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/scene/GameObject.h"
#include "game/kit/TagManager.h"

namespace game {

namespace {

eng::Vector3 FlatNormalised(eng::Vector3 v) {
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    return length < 0.00001f ? eng::Vector3{} : eng::Vector3{v.x / length, 0, v.z / length};
}

}  // namespace

void EjectAwayOnImpactWithPlayer::OnEnable() { hasCollidedWithPlayer = false; }

float EjectAwayOnImpactWithPlayer::SidewaysFor(eng::Vector3 forward, eng::Vector3 impulse) const {
    const eng::Vector3 f = FlatNormalised(forward);
    const eng::Vector3 i = FlatNormalised(impulse);
    // Without a horizontal heading or impulse there is no angle to measure, so the hit counts as
    // straight on.
    const bool zero = (f.x == 0 && f.z == 0) || (i.x == 0 && i.z == 0);
    const float cosine = std::clamp(f.x * i.x + f.z * i.z, -1.0f, 1.0f);
    const float angle = zero ? 0.0f : std::acos(cosine) * 57.29578f;
    if (angle < kStraightOnDegrees) return eng::Random::Range(0, 2) == 1 ? -sidewaysForce : sidewaysForce;
    // The sign gives the side: heading (0, 0, 1) with impulse (1, 0, 0) yields -1, so the throw is
    // +sidewaysForce.
    return f.x * i.z - f.z * i.x >= 0 ? -sidewaysForce : sidewaysForce;
}

void EjectAwayOnImpactWithPlayer::OnCollisionEnter(const eng::Collision& collision) {
    static const eng::Tag player = eng::Tag::Of(TagManager::PLAYER_TAG);
    const eng::GameObject* other = collision.gameObject();
    if (hasCollidedWithPlayer || !other || !other->CompareTag(player)) return;
    hasCollidedWithPlayer = true;
    const eng::Transform* runner = other->transform();
    const float s = SidewaysFor(runner->forward(), collision.impulse);
    eng::Rigidbody* body = GetComponent<eng::Rigidbody>();
    if (!body) return;
    body->AddForce(runner->rotation() * eng::Vector3{s, upwardsForce, backwardForce}, eng::ForceMode::Force);
}

}  // namespace game
