/*
 * Turns a trigger contact from the runner into one of two outcomes: the grunt dies and flies off
 * the track, or it punches and then waits out a cooldown. Each outcome fires an animator trigger
 * and leaves its timed part to a coroutine. The `cooldown` flag, set by the punch and cleared by
 * its coroutine, gates only further punches, so a grunt can still die while the flag is set.
 */
#include "game/gameplay/Grunt.h"

#include "eng/core/Random.h"
#include "eng/scene/Show.h"
#include "eng/tween/Tweens.h"
#include "game/economy/AchievementManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/gameplay/PunchAndPushEvent.h"
#include "game/kit/TagManager.h"
#include "game/records/GameResources.h"
#include "game/services/ABManager.h"
#include "game/services/VFXManager.h"

namespace game {

using namespace player_lookups;

namespace {

constexpr float kFlyAwayDelay = 0.1f;
constexpr float kFlyAwaySeconds = 1.5f;
constexpr float kSpinSeconds = 3.0f;
constexpr float kHitVfxHeight = 2.0f;

}  // namespace

void Grunt::OnStart() {
    const LevelManager* levels = Levels();
    gameObject()->SetActive(!(levels && levels->hideObstacle));
    // The early return leaves `replacedObstacle` as the scene has it, because no grunt takes its
    // place.
    if (!Switch(&ABManager::EnemyInLevelVisible)) {
        gameObject()->SetActive(false);
        return;
    }
    eng::Show(replacedObstacle, false);
}

void Grunt::SetTrigger(const char* trigger) {
    if (eng::Animator* a = anim.Get()) a->SetTrigger(trigger);
}

void Grunt::OnTriggerEnter(eng::Collider* other) {
    if (!other || other->gameObject()->tag() != TagManager::PLAYER_TAG) return;
    Player* player = other->gameObject()->GetComponent<Player>();
    // The tagged collider may sit on an object without a Player component, so the shared instance
    // stands in.
    if (!player) player = Player::Instance();
    if (!player) return;
    if (player->isHero || dieRegardlessOfHero) {
        Die();
        return;
    }
    if (cooldown) return;
    if (PunchAndPushEvent* push = pushEvent.Get()) {
        // Along the runner's heading, whichever way the track turned it.
        const eng::Vector3 forward = player->transform()->forward();
        // Only the part of the velocity along the heading is kept: (3, 0, 8) with forward (0, 0,
        // 1) has a dot of 8 and gives (0, 0, 8).
        push->initialSpeed = forward * eng::Vector3::Dot(player->MovementVelocity(), forward);
    }
    Punch();
}

void Grunt::Die() {
    SetTrigger("Die");
    if (AchievementManager* missions = AchievementManager::Instance()) missions->AddAchievementProgress("CrimHit", 1);
    OneShot(SoundContext::Gameplay, SoundType::Enemy_Grunt_Hit);
    // Die keeps no flag of its own, so disabling `ownCol` is what ends contacts through that
    // collider before the flight.
    if (eng::Collider* col = ownCol.Get()) col->SetEnabled(false);
    StartRoutine(FlyAwayLater());
    VFXManager* vfx = VFXManager::Instance();
    const GameResources* resources = GameResources::Instance();
    if (vfx && resources)
        vfx->SpawnParticle(resources->gruntHitVFX, transform()->position() + eng::Vector3::Up() * kHitVfxHeight,
                           transform()->rotation());
}

void Grunt::Punch() {
    SetTrigger("Punch");
    cooldown = true;
    StartRoutine(CoolDown());
}

eng::Coroutine Grunt::CoolDown() {
    co_yield eng::WaitForSeconds{kCooldownSeconds};
    cooldown = false;
}

eng::Coroutine Grunt::FlyAwayLater() {
    co_yield eng::WaitForSeconds{kFlyAwayDelay};
    FlyAway();
}

void Grunt::FlyAway() {
    eng::Transform* t = transform();
    const float r = eng::Random::Range(-10.0f, 10.0f);
    const eng::Vector3 to = t->position() - t->forward() * 50.0f + t->up() * 10.0f + t->right() * r;
    // The spin loops without end at 3 seconds a turn, so the 1.5-second flight shows half a turn,
    // and the move's completion has to stop it.
    eng::Tween spin = eng::Tweens::Rotate(t, {360, 0, 0}, kSpinSeconds, eng::RotateMode::LocalAxisAdd)
                          .SetEase(eng::Ease::Linear)
                          .SetLoops(-1, eng::LoopType::Incremental);
    // The callback checks a handle because the object may be gone when the move ends.
    eng::Handle<eng::GameObject> self(gameObject());
    eng::Tweens::Move(t, to, kFlyAwaySeconds).OnComplete([self, spin]() mutable {
        // Out of sight the spin has nothing left to show.
        spin.Kill();
        if (eng::GameObject* go = self.Get()) go->SetActive(false);
    });
    eng::Tweens::Scale(t, 0.0f, kFlyAwaySeconds);
}

}  // namespace game
