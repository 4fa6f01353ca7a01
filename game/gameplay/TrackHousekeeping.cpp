#include "game/gameplay/TrackHousekeeping.h"

#include "eng/core/Time.h"
#include "eng/physics/Physics.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "game/kit/ObjectPooler.h"

namespace game {

// ---- ObjectDisabler ----

void ObjectDisabler::OnStart() { StartRoutine(Watch()); }

eng::Coroutine ObjectDisabler::Watch() {
    // The routine ends with its host: hiding the object ends the watch.
    for (;;) {
        co_yield eng::WaitForSeconds{kCheckSeconds};
        if (!Check()) co_return;
    }
}

bool ObjectDisabler::Check() {
    const Player* runner = Player::Instance();
    if (!runner) return true;
    const float d = (runner->transform()->position() - transform()->position()).Magnitude();
    if (d <= kPassedWithin) passedMe = true;
    if (!passedMe) return true;
    // Finishes and fights stop the runner's input or steering: the scenery stays as it is through them.
    const PlayerInput* input = runner->refs.playerInput.Get();
    if (!input || !input->IsEnabled || !input->shouldMoveSideways) return true;
    const bool shown = d <= kHiddenBeyond;
    gameObject()->SetActive(shown);
    return shown;
}

// ---- EnvironmentPillar ----

void EnvironmentPillar::CheckRoadCollision() {
    // The box cast down over the pillar's footprint, as its centre and four corners.
    const eng::Vector3 at = transform()->position();
    const float hx = ScanSize.x / 2;
    const float hz = ScanSize.z / 2;
    const eng::Vector3 offsets[] = {{0, 0, 0}, {-hx, 0, -hz}, {hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}};
    bool hit = false;
    for (const eng::Vector3& o : offsets) {
        eng::RaycastHit h;
        if (eng::Physics::Raycast({at.x + o.x, YDetectionOffset, at.z + o.z}, {0, -1, 0}, h, YCheckDistance, GroundMask,
                                  false)) {
            hit = true;
            break;
        }
    }
    gameObject()->SetActive(!hit);
}

// ---- FinishRotation ----

void FinishRotation::OnStart() {
    if (const eng::GameObject* portal = finishPortal.Get()) base_ = portal->transform()->localEulerAngles();
    elapsed_ = 0;
}

void FinishRotation::OnUpdate() {
    eng::GameObject* portal = finishPortal.Get();
    if (elapsed_ < 0 || !portal) return;
    // A loop count of 0 is read as one turn.
    elapsed_ += eng::Time::DeltaTime();
    const float f = elapsed_ >= kTurnSeconds ? 1.0f : elapsed_ / kTurnSeconds;
    eng::Vector3 angles = base_;
    angles.z = base_.z + 360.0f * f;
    portal->transform()->SetLocalEulerAngles(angles);
    if (f >= 1.0f) elapsed_ = -1;
}

// ---- PoolObjectSpawner ----

void PoolObjectSpawner::OnEnable() {
    ObjectPooler* pools = ObjectPooler::Instance();
    eng::GameObject* object = pools ? pools->SpawnFromPool(objectToSpawn) : nullptr;
    if (!object) return;
    object->transform()->SetParent(transform(), false);
    object->transform()->SetLocalPosition({});
    object->transform()->SetLocalRotation({});
    held = object;
}

void PoolObjectSpawner::OnDisable() {
    if (isQuitting_ || gameObject()->activeInHierarchy()) return;
    // At a scene's teardown the pool may be gone first; the held object goes with the scene then.
    ObjectPooler* pools = ObjectPooler::InstanceIfPresent();
    if (eng::GameObject* object = held.Get(); object && pools) pools->AddToPoolNextFrame(object, objectToSpawn);
    held = {};
}

void PoolObjectSpawner::OnDestroy() {
    // At a scene's teardown the pool may be gone first; the held object goes with the scene then.
    ObjectPooler* pools = ObjectPooler::InstanceIfPresent();
    if (eng::GameObject* object = held.Get(); object && pools && !isQuitting_) pools->AddToPool(object, objectToSpawn);
    held = {};
}

void PoolObjectSpawner::OnApplicationQuit() { isQuitting_ = true; }

// ---- ReturnToPoolWhenDone ----

void ReturnToPoolWhenDone::OnEnable() { left_ = lifetime; }

void ReturnToPoolWhenDone::OnUpdate() {
    left_ -= eng::Time::DeltaTime();
    if (left_ > 0) return;
    if (ObjectPooler* pools = ObjectPooler::Instance()) pools->AddToPool(gameObject(), poolTag);
}

}  // namespace game
