/*
 * Carries the boss from its first contact with the runner to the win. The runner's touch parents
 * the boss to the runner, and the wall triggers it then crosses each break a wall and ask the
 * runner how many are left. Two left starts the slow motion and the camera blend; one or fewer
 * stops the push and starts the eject coroutine, which moves the boss to a stopping wall, hands it
 * to its ragdoll and wins the game. The slow motion's state is shared per world, and
 * moveToLockedWall keeps walls met during the eject run unbroken.
 */
#include "game/gameplay/Enemy.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Show.h"
#include "eng/tween/Tweens.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/gameplay/Ragdoll.h"
#include "game/gameplay/WallMulti.h"
#include "game/gameplay/WallProprieties.h"
#include "game/gameplay/WallSpawner.h"
#include "game/kit/TagManager.h"
#include "game/records/HeroData.h"
#include "game/services/ABManager.h"
#include "kit/TimeScale.h"

namespace game {

using namespace player_lookups;

namespace {

constexpr float kKnockDelay = 0.7f;
constexpr float kWinDelay = 1.0f;
// The forward speed of the runner while the last walls go by in slow motion.
constexpr float kSlowMotionPushSpeed = 250.0f;
constexpr float kSamePlace = 0.00001f;

// The slow motion of the last walls, once per world: the boss that started it may be gone when the level ends.
struct SlowMotion {
    /// The time scale is the slow motion's.
    bool active = false;
    // Kept apart from the restoring tween, so that BreakWall can kill the slow-down alone before
    // it starts the restore.
    eng::Tween slowDown;
    eng::Tween slowDownEnd;
};

// Height is ignored, so a boss lifted above the track still measures its distance to a wall along
// the ground.
float HorizontalDistance(eng::Vector3 a, eng::Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

WallSpawner* LevelSpawner() {
    Level* level = CurrentLevel();
    return level ? level->wallSpawner.Get() : nullptr;
}

WallProprieties* PiecesOf(eng::GameObject* wall) {
    if (WallProprieties* own = wall->GetComponent<WallProprieties>()) return own;
    return wall->GetComponentInChildren<WallProprieties>(true);
}

}  // namespace

void Enemy::RestoreTimeScale() {
    // The tweens are killed before the flag is read: one that has started but not yet written a
    // value leaves active false, and would slow time after this call if it lived on.
    SlowMotion& slow = eng::WorldService<SlowMotion>();
    slow.slowDown.Kill();
    slow.slowDownEnd.Kill();
    if (!slow.active) return;
    slow.active = false;
    kit::TimeScale::Set(1);
}

// ---------------------------------------------------------------- set-up

void Enemy::OnStart() {
    // Registers at start, so the battle manager's pointer names whichever boss ran this last.
    if (BattleManager* battle = BattleManager::Instance()) battle->enemy = this;
}

// Resets the flags of the last run and puts the body back under the solid collider, which the
// eject run switches off. The parent is recorded here as well, so this has to run while the boss
// still hangs where LetGo should return it, not under the runner.
void Enemy::Init() {
    ++initCount;
    moveToLockedWall = false;
    firstWallHit = true;
    for (Ragdoll* ragdoll : gameObject()->GetComponentsInChildren<Ragdoll>(true)) ragdoll->Disable();
    if (eng::Collider* solid = notTriggerCollider.Get()) solid->SetEnabled(true);
    // The look changes only when all three models are assigned; without a level manager it falls
    // back to Morgrath.
    if (morgrath && skull && shark) {
        const LevelManager* levels = Levels();
        const EnemyCharacter look = levels ? levels->currentLevelEnemy : EnemyCharacter::Morgrath;
        eng::Show(morgrath, look == EnemyCharacter::Morgrath);
        eng::Show(skull, look == EnemyCharacter::Skull);
        eng::Show(shark, look == EnemyCharacter::Shark);
    }
    initialParent = transform()->parent();
    BossAnimator();
    // With the switch off the flag is cleared, so MeetRunner treats this boss as an ordinary one;
    // with it on, a flagged boss swaps its character model for the machine and is never parented
    // to the runner.
    if (!Switch(&ABManager::PunchingMachineInsteadOfBoss)) {
        isPunchingMachine = false;
    } else if (isPunchingMachine) {
        eng::Show(morgrath, false);
        eng::Show(skull, false);
        eng::Show(shark, false);
        eng::Show(punchingMachine, true);
    }
}

void Enemy::SetCollider() {
    eng::Collider* longOne = longCollider.Get();
    eng::Collider* shortOne = shortCollider.Get();
    if (!longOne || !shortOne) return;
    const HeroData* hero = LevelHero();
    // A missing hero counts as no long reach and leaves the short volume on. Exactly one of the
    // two is enabled afterwards.
    const bool reach =
        hero && (hero->attackAnimation == AttackAnimations::Fly || hero->attackAnimation == AttackAnimations::Kick);
    if (longOne->enabled() != reach) longOne->SetEnabled(reach);
    if (shortOne->enabled() == reach) shortOne->SetEnabled(!reach);
}

eng::Animator* Enemy::BossAnimator() {
    // Found on first use and kept in the handle; if the handle is empty again, the next call
    // searches anew.
    if (!anim) anim = gameObject()->GetComponentInChildren<eng::Animator>(true);
    return anim.Get();
}

void Enemy::Trigger(const char* name) {
    if (eng::Animator* animator = BossAnimator()) animator->SetTrigger(name);
}

// ---------------------------------------------------------------- reactions

void Enemy::LetGo() { transform()->SetParent(initialParent.Get(), true); }

// An unfinished call only punches and leaves the parent alone. A finishing call first leaves the
// runner's hierarchy, so the dying body no longer moves with the runner, and then uses either the
// "Die" clip or the ragdoll, not both.
void Enemy::FinishEnemy(bool isFinished, bool setRagdoll) {
    if (!isFinished) {
        ++punches;
        Trigger("Punch");
        return;
    }
    finishedWithRagdoll = setRagdoll;
    LetGo();
    if (!setRagdoll)
        Trigger("Die");
    else if (Ragdoll* ragdoll = gameObject()->GetComponentInChildren<Ragdoll>(true))
        ragdoll->Enable();
}

void Enemy::TriggleIdleFightAnimation() {
    ++idleFightAnimations;
    Trigger("FightIdle");
}

void Enemy::TriggleKnockOutAnimation() {
    // The callback runs later, so it holds a handle and checks it instead of keeping a bare
    // pointer to the boss.
    eng::Handle<Enemy> self(this);
    eng::Tweens::DelayedCall(kKnockDelay, [self] {
        if (Enemy* boss = self.Get()) boss->KnockBoss();
    }).SetTarget(this);
}

void Enemy::KnockBoss() {
    if (eng::Animator* animator = BossAnimator()) animator->SetTrigger("Knock");
    LetGo();
}

void Enemy::TriggerRandomAttackedAnimation() { Trigger("Attacked"); }

// ---------------------------------------------------------------- contacts

void Enemy::OnTriggerEnter(eng::Collider* other) {
    eng::GameObject* object = other->gameObject();
    if (object->CompareTag(TagManager::PLAYER_TAG))
        MeetRunner(object);
    else if (object->CompareTag(TagManager::WALL_TAG))
        BreakWall(other);
}

void Enemy::MeetRunner(eng::GameObject* runnerObject) {
    if (!BossAnimator()) return;
    Player* runner = runnerObject->GetComponent<Player>();
    if (!runner) runner = Player::Instance();
    if (!runner) return;
    // A runner who has already lost gets punched instead of picking the boss up.
    if (runner->lost) {
        Trigger("Punch");
        return;
    }
    if (runner->finished || parentedToPlayer || isPunchingMachine) return;
    // From now on the boss flies ahead of the runner.
    transform()->SetParent(runner->transform(), true);
    // Set with the parenting, so a second contact returns above and neither parents again nor
    // repeats "Hit".
    parentedToPlayer = true;
    Trigger("Hit");
}

// Handles one wall of the push: effects and rewards first, then the wall's trigger goes off, and
// last the runner's remaining count picks the next step. With three left the runner just passes
// on, with two the slow motion begins, and with one the eject run starts.
void Enemy::BreakWall(eng::Collider* trigger) {
    eng::GameObject* wall = trigger->gameObject();
    eng::Debug::Log(eng::Format("Enemy entered wall {0}", wall->name()));
    // The stopping wall and others met on the eject run end here; going on would break them and
    // start the run over.
    if (moveToLockedWall) {
        eng::Debug::Log("Reached locked wall");
        return;
    }
    WallProprieties* pieces = PiecesOf(wall);
    if (pieces) pieces->BreakAnimation();
    if (PlayerCurrency* wallet = PlayerCurrency::Instance()) wallet->WallPowerDown();
    if (WallMulti* multi = wall->GetComponentInParent<WallMulti>()) {
        multi->FadeOut();
        const eng::ui::Label* label = multi->wallText.Get();
        static const std::string kNoText;
        const std::string& text = label ? label->text() : kNoText;
        if (BattleManager* battle = BattleManager::Instance()) battle->ReportBossWallBroken(text, firstWallHit);
        // Cleared after the report, so only the first wall with a WallMulti since Init is reported
        // as the first.
        firstWallHit = false;
    }
    if (AchievementManager* missions = AchievementManager::Instance()) missions->AddAchievementProgress("BrkWall", 1);
    Haptic(HapticType::LightImpact);
    OneShot(SoundContext::EndLevel, SoundType::End_WallBreak);
    eng::Collider* volume = pieces ? pieces->triggerCollider.Get() : nullptr;
    (volume ? volume : trigger)->SetEnabled(false);

    Player* runner = Player::Instance();
    if (!runner) return;
    const int left = static_cast<int>(runner->NumberOfWallsICanPass());
    if (left <= 1) {
        // The last wall. A count below 0 cannot come from a charge, and would otherwise push for ever.
        if (PlayerFinishTap* tap = PlayerFinishTap::Instance()) tap->AddCurrencyAtEndOfWalls();
        runner->StopWallPush();
        // A slow-down still under way would slow time again after the restore, or with none to follow.
        eng::WorldService<SlowMotion>().slowDown.Kill();
        // The restore plays the curve's second half, and only if time is still slowed; at normal
        // speed there is nothing to bring back.
        if (kit::TimeScale::Game() < 1) TimeScaleTween(0.5f, 1.0f, true);
        // Any earlier run is stopped first, so two coroutines never move the boss at once.
        StopRoutine(ejectRun_);
        ejectRun_ = StartRoutine(MoveBossToShakingWallAndWin());
    } else if (left == 2) {
        runner->PassWall();
        // Plays the curve from 0 to 0.5, the half that the last wall's tween later continues up to
        // 1.
        TimeScaleTween(0.0f, 0.5f, false);
        const eng::Vector3 heading = runner->transform()->forward();
        const eng::Vector3 velocity = runner->MovementVelocity();
        // Replaces only the part of the velocity along the heading. With 100 forward, 150 is added
        // to reach 250, and the sideways and vertical parts stay as they were.
        runner->SetMovementVelocity(velocity + heading * (kSlowMotionPushSpeed - eng::Vector3::Dot(velocity, heading)));
        StopRoutine(cameraMix_);
        cameraMix_ = StartRoutine(MixBossEjectCameraFromEnemyDistance(2));
    } else {
        runner->PassWall();
    }
}

// The tween runs over curve positions, not time scales: each value is looked up in the curve and
// the result becomes the scale. The active flag is raised with each write, which is how
// RestoreTimeScale knows there is something to undo.
void Enemy::TimeScaleTween(float from, float to, bool restore) {
    eng::Handle<Enemy> self(this);
    eng::Tween tween = eng::Tweens::Value(from, to, lastWallEjectTimeScaleDuration, [self](float v) {
                           Enemy* boss = self.Get();
                           if (!boss) return;
                           eng::WorldService<SlowMotion>().active = true;
                           kit::TimeScale::Set(boss->lastWallEjectTimeScaleCurve.Evaluate(v));
                       }).SetTarget(this);
    SlowMotion& slow = eng::WorldService<SlowMotion>();
    if (!restore) {
        slow.slowDown = tween;
        return;
    }
    // The curve's end is the designers'; the restore ends at exactly 1.
    slow.slowDownEnd = tween.OnComplete([] {
        SlowMotion& s = eng::WorldService<SlowMotion>();
        s.active = false;
        kit::TimeScale::Set(1);
    });
}

// ---------------------------------------------------------------- the eject

eng::Coroutine Enemy::MixBossEjectCameraFromEnemyDistance(int remainingWalls) {
    const WallSpawner* spawner = LevelSpawner();
    if (!spawner) co_return;
    const auto& passable = spawner->SpawnedWalls();
    // Clamped to the walls that exist, so a charge larger than the row cannot index past its end.
    const int taken = std::min(std::max(wallCount, 0), static_cast<int>(passable.size()));
    // With 5 walls taken and 2 remaining the pair is walls 3 and 4, counted from 0. A single taken
    // wall gives -1, and the coroutine ends without touching the cameras.
    const int index = taken - remainingWalls;
    if (index < 0 || index + 1 >= taken) co_return;
    const eng::Handle<eng::GameObject> current = passable[static_cast<size_t>(index)];
    const eng::Handle<eng::GameObject> next = passable[static_cast<size_t>(index + 1)];
    if (!current || !next) co_return;
    const float span = HorizontalDistance(current->transform()->position(), next->transform()->position());
    float mix = 0;
    do {
        const eng::GameObject* wall = current.Get();
        if (!wall) co_return;
        // The mix is the share of the gap already covered: with walls 10 apart and the boss 4 from
        // the first, the cameras weigh 0.6 and 0.4. Walls at the same spot give 1 at once instead
        // of a division by zero.
        mix = span > 0 ? HorizontalDistance(transform()->position(), wall->transform()->position()) / span : 1.0f;
        if (Cameras* cams = Cams())
            if (eng::MixingCamera* camera = cams->bossEjectMixCamera.Get()) {
                camera->SetWeight(0, 1 - mix);
                camera->SetWeight(1, mix);
            }
        co_yield eng::NextFrame{};
    } while (mix < 1);
}

// Picks the stopping wall, arms it for the ragdoll's hit, moves the boss there frame by frame and
// then ends the level. Everything used after a yield is held by handle and checked again, because
// walls, ragdoll or runner may be gone by then.
eng::Coroutine Enemy::MoveBossToShakingWallAndWin() {
    eng::Handle<eng::GameObject> stoppingWall;
    if (const WallSpawner* spawner = LevelSpawner()) {
        const auto& passable = spawner->SpawnedWalls();
        const auto& locked = spawner->LockedWalls();
        const PlayerFinishTap* tap = PlayerFinishTap::Instance();
        const int charged = tap ? tap->WallNumber() : 0;
        // The wall after the last one paid for: with wallCount 5 and 8 passable walls it is
        // passable[5], the sixth. With wallCount 8 the index is past the row, so the first locked
        // wall is taken. A charge of zero or less aims at passable[1].
        const size_t wanted = charged <= 0 ? 1 : static_cast<size_t>(std::max(wallCount, 0));
        if (wanted < passable.size())
            stoppingWall = passable[wanted];
        else if (!locked.empty())
            stoppingWall = locked.front();
    }

    eng::Handle<Player> runner = Player::Instance();
    if (!stoppingWall) {
        // With no wall to hit, the boss dies by its clip and the win still follows after the same
        // delay, so the level cannot hang.
        FinishEnemy(true, false);
        co_yield eng::WaitForSeconds{kWinDelay};
        if (BattleManager* battle = BattleManager::Instance()) battle->ReportBossPushEnded();
        if (Player* r = runner.Get()) r->WinGame();
        co_return;
    }

    eng::Collider* solid = nullptr;
    if (WallProprieties* pieces = PiecesOf(stoppingWall.Get())) solid = pieces->wallCollider.Get();
    // The solid collider must be on before the throw, since the handler below answers only to hits
    // on it.
    if (solid) solid->SetEnabled(true);
    // Raised before the first step, so the triggers crossed on the way reach BreakWall's early
    // return.
    moveToLockedWall = true;
    eng::Handle<Ragdoll> ragdoll = gameObject()->GetComponentInChildren<Ragdoll>(true);
    if (Ragdoll* r = ragdoll.Get()) {
        const eng::Handle<eng::Collider> wallSolid = solid;
        const eng::Handle<eng::GameObject> wall = stoppingWall;
        r->AnyPartCollided.Add(this, [wallSolid, wall](const eng::Collision& collision) {
            // Hits on the floor or on other walls are ignored; each reported contact with this
            // wall's solid shakes it.
            if (!wallSolid || collision.collider != wallSolid.Get()) return;
            eng::Debug::Log("Enemy ragdoll collided with locked wall");
            if (eng::GameObject* w = wall.Get())
                if (WallProprieties* pieces = PiecesOf(w)) pieces->ShakeAnimation();
        });
    } else {
        eng::Debug::LogWarning(
            eng::Format("Boss {0} has no ragdoll: it is thrown against the wall without one", name()));
    }

    const bool cityBuilder = Switch(&ABManager::CityBuilder);
    if (cityBuilder) {
        ShowCamera(&Cameras::cameraBossAgainstWallsCityBuilder, false);
        ShowCamera(&Cameras::bossAgainstWallFocusOnPlayer, true);
    } else {
        ShowCamera(&Cameras::bossEjectMixCamera, false);
        ShowCamera(&Cameras::bossAgainstLockedWallCamera, true);
    }
    eng::Debug::Log("Move enemy towards locked wall");

    const eng::Vector3 toWall = stoppingWall->transform()->position() - transform()->position();
    // The height is dropped after normalising: an offset of (0, -6, 8) becomes (0, 0, 0.8), so a
    // speed of 20 moves the boss at 16 along the ground. A boss already at the wall gets a zero
    // direction.
    eng::Vector3 direction = toWall.Magnitude() < kSamePlace ? eng::Vector3{} : toWall.Normalized();
    direction.y = 0;

    float remaining = HorizontalDistance(transform()->position(), stoppingWall->transform()->position());
    while (remaining > distanceToLockedWallThreshold) {
        const float step = eng::Time::DeltaTime();
        transform()->SetPosition(transform()->position() + direction * (finishEjectSpeed * step));
        co_yield eng::NextFrame{};
        const eng::GameObject* wall = stoppingWall.Get();
        if (!wall) break;
        const float now = HorizontalDistance(transform()->position(), wall->transform()->position());
        // A frame long enough to carry the boss past the wall would otherwise send it away for ever: once the
        // distance no longer shrinks, the boss has arrived.
        if (step > 0 && now >= remaining) break;
        remaining = now;
    }

    moveToLockedWall = false;
    // The boss's own solid collider goes off before the ragdoll takes over; Init turns it on
    // again.
    if (eng::Collider* own = notTriggerCollider.Get()) own->SetEnabled(false);
    // FinishEnemy enables the ragdoll, so it has to come before the impulse.
    FinishEnemy(true, true);
    if (Ragdoll* r = ragdoll.Get()) r->AddImpulse(direction * ragDollImpulseFactor);
    // A restoring tween still under way ends at 1 by itself and is left to finish; otherwise the
    // scale is put back here.
    if (!eng::WorldService<SlowMotion>().slowDownEnd.IsActive()) RestoreTimeScale();
    co_yield eng::WaitForSeconds{kWinDelay};
    if (BattleManager* battle = BattleManager::Instance()) battle->ReportBossPushEnded();
    if (Player* r = runner.Get()) r->WinGame();
}

}  // namespace game
