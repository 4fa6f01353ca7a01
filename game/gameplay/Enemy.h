#pragma once

#include "eng/anim/Animator.h"
#include "eng/math/AnimationCurve.h"
#include "eng/physics/Collider.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"

namespace game {

/// The level's boss: the push finish carries it through the wall row and ejects it against the first wall it
/// cannot pass; the tap fights knock it out. The mid-level bosses derive from it.
class Enemy : public eng::Component {
public:
    /// Per level, from the track builder: state back to the start, ragdoll off, the level's look.
    void Init();
    /// The contact volume that fits the level hero's attack: the long one for Fly and Kick, else the short one.
    void SetCollider();
    /// Not finished: the boss punches the runner (a loss). Finished: it dies, on its ragdoll with `setRagdoll`.
    void FinishEnemy(bool isFinished, bool setRagdoll);
    void TriggleIdleFightAnimation();
    /// "Knock" 0.7 s later.
    void TriggleKnockOutAnimation();
    void KnockBoss();
    void TriggerRandomAttackedAnimation();
    /// The eject run to the stopping wall, then the ragdoll and the win.
    eng::Coroutine MoveBossToShakingWallAndWin();
    /// Blends the eject cameras by the boss's distance to the wall `remainingWalls` from the end of its walls.
    eng::Coroutine MixBossEjectCameraFromEnemyDistance(int remainingWalls);

    bool MoveToLockedWall() const { return moveToLockedWall; }
    /// Parents the boss back to `initialParent`, letting go of the runner.
    void LetGo();
    /// Ends the wall row's slow motion, its tweens included: the time scale back to 1 when the slow motion set it.
    static void RestoreTimeScale();

    bool isChest = false;
    bool isPunchingMachine = false;
    eng::Handle<eng::GameObject> morgrath, skull, shark;
    eng::Handle<eng::GameObject> punchingMachine;
    eng::Handle<eng::Animator> anim;
    eng::Handle<eng::Animator> punchingMachineAnimator;
    eng::Handle<eng::Transform> initialParent;
    eng::Handle<eng::Collider> longCollider, shortCollider;
    eng::Handle<eng::Collider> notTriggerCollider;
    int nrOfHitAnimationsPlusOne = 0;
    /// Only a true enemy on the last platform becomes the level's boss.
    bool isTrueEnemy = true;
    float finishEjectSpeed = 20;
    eng::AnimationCurve lastWallEjectTimeScaleCurve;
    float lastWallEjectTimeScaleDuration = 0.5f;
    float distanceToLockedWallThreshold = 0.5f;
    float ragDollImpulseFactor = 2;
    /// The ejected boss has started its run to the stopping wall.
    bool moveToLockedWall = false;
    bool firstWallHit = true;
    /// The charge's result, in walls.
    int wallCount = 0;
    bool parentedToPlayer = false;

    // Counts of its reactions, for the checks of the finishes and fights.
    int initCount = 0;
    int punches = 0;
    int idleFightAnimations = 0;
    bool finishedWithRagdoll = false;

protected:
    void OnStart() override;
    /// The boss meets the runner and the walls; the mid-level boss overrides it with one that does nothing.
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;

private:
    void MeetRunner(eng::GameObject* runnerObject);
    void BreakWall(eng::Collider* trigger);
    /// A value tween from `from` to `to` that writes the time scale from `lastWallEjectTimeScaleCurve`.
    void TimeScaleTween(float from, float to, bool restore);
    eng::Animator* BossAnimator();
    void Trigger(const char* name);

    eng::RoutineHandle cameraMix_;
    eng::RoutineHandle ejectRun_;
};

}  // namespace game
