/*
 * Points the boss cameras at the boss of each loaded level and applies three temporary effects:
 * shake, hard cut and white flash. Each effect changes its state at once and starts a coroutine
 * that undoes it after a wait. The cut alone is guarded against overlapping calls, through
 * blendSuspended_ and savedBlendTime_.
 */
#include "game/gameplay/Cameras.h"

#include "game/gameplay/Enemy.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/records/GameConfiguration.h"

namespace game {

void Cameras::OnCreate() {
    kit::SceneSingleton<Cameras>::OnCreate();
    // The base call can leave this object no longer alive, and then it must not subscribe to the
    // level manager.
    if (!IsAlive()) return;
    if (LevelManager* levels = LevelManager::Instance()) levels->onLevelLoaded.Add<&Cameras::HandleLevelLoaded>(this);
}

void Cameras::OnDestroy() {
    // At a scene's teardown the level manager may be gone first, and then there is nothing to leave.
    if (LevelManager* levels = LevelManager::InstanceIfPresent())
        levels->onLevelLoaded.Remove<&Cameras::HandleLevelLoaded>(this);
}

void Cameras::HandleLevelLoaded(int /*levelIndex*/) {
    const LevelManager* levels = LevelManager::Instance();
    const Level* level = levels ? levels->LevelInstance.Get() : nullptr;
    if (level) SetBoss(level->CurrentLevelEnemy());
}

void Cameras::SetBoss(Enemy* boss) {
    if (!boss) return;
    boss_ = boss;
    eng::Transform* target = boss->transform();
    for (const eng::Handle<eng::VirtualCamera>* camera :
         {&bossEjectedCamera, &bossFinalWallCamera, &bossAgainstLockedWallCamera}) {
        if (eng::VirtualCamera* c = camera->Get()) {
            c->SetFollow(target);
            c->SetLookAt(target);
        }
    }
}

void Cameras::ShakeActiveCamera(const CameraShakeProfile& profile) {
    const eng::CameraBlender* blender = cameraBlender.Get();
    if (!blender) return;
    ShakeCamera(blender->ActiveVirtualCamera(), profile);
}

void Cameras::ShakeCamera(eng::VirtualCamera* camera, const CameraShakeProfile& profile) {
    if (!camera) return;
    camera->noise.amplitudeGain = profile.shakeAmplitude;
    camera->noise.frequencyGain = profile.shakeFrequency;
    // Every shake starts its own timer. With one of 0.5 s begun at 0 and another of 1 s begun at
    // 0.3 on the same camera, the noise drops to 0 at 0.5.
    StartRoutine(StopShake(eng::Handle<eng::VirtualCamera>(camera), profile.shakeDuration));
}

// Takes a handle because the camera may be destroyed during the wait; the handle then yields null
// and the reset is skipped.
eng::Coroutine Cameras::StopShake(eng::Handle<eng::VirtualCamera> camera, float after) {
    co_yield eng::WaitForSeconds{after};
    if (eng::VirtualCamera* c = camera.Get()) c->noise = eng::CameraNoise{};
}

void Cameras::DisableDefaultBlendForAFrame() {
    eng::CameraBlender* blender = cameraBlender.Get();
    // A second call in the same frame must stop here: it would save the 0 set by the first call,
    // and the blend time would stay 0 after the restore.
    if (!blender || blendSuspended_) return;
    savedBlendTime_ = blender->defaultBlend.time;
    blender->defaultBlend.time = 0;
    blendSuspended_ = true;
    StartRoutine(RestoreBlend());
}

eng::Coroutine Cameras::RestoreBlend() {
    co_yield eng::WaitForEndOfFrame{};
    blendSuspended_ = false;
    if (eng::CameraBlender* blender = cameraBlender.Get()) blender->defaultBlend.time = savedBlendTime_;
}

void Cameras::TriggerWhiteFlash() {
    WhiteFlashToggled.Invoke(true);
    const GameConfiguration* config = GameConfiguration::Instance();
    // Without a configuration the wait is 0 s, but the hide event still goes through the
    // coroutine, so each show is paired with a hide.
    StartRoutine(HideWhiteFlash(config ? config->whiteFlashDuration : 0.0f));
}

eng::Coroutine Cameras::HideWhiteFlash(float after) {
    co_yield eng::WaitForSeconds{after};
    WhiteFlashToggled.Invoke(false);
}

}  // namespace game
