/*
 * Runs the runner's phase machine and passes the detailed work to helper members for hero checks,
 * contacts, finishes and the mid-boss stop. Each phase entry sets the input switch, and most also
 * adjust animation or cameras. `Init` prepares the machine, the hero models and the part lists
 * that a run relies on. `Reset` then returns the scene to the starting pose and asks for Idle,
 * whereas `Revive` lets the lost run go on: it takes off the other heroes' parts and does not
 * itself change the phase.
 */
#include "game/gameplay/Player.h"

#include <vector>

#include "eng/anim/Animator.h"
#include "eng/core/Format.h"
#include "eng/core/Random.h"
#include "eng/physics/Collider.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Show.h"
#include "eng/tween/Tweens.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerKeys.h"
#include "game/gameplay/AttackPlayer.h"
#include "game/gameplay/BonusHeroIdentityHolder.h"
#include "game/gameplay/BoosterEffects.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/FootstepPlayer.h"
#include "game/gameplay/HeroIdentityHolder.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LightRotator.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerArmorSwitcher.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/gameplay/TrailEffects.h"

namespace game {

using namespace player_lookups;

void Player::OnCreate() {
    SceneSingleton::OnCreate();
    if (!IsAlive()) return;
    // Input reads the phase before the first `Init`.
    BuildStateMachine();
}

// Runs at creation and again in every `Init`. `emplace` destroys the previous machine, so the
// phase falls back to Idle without the Idle entry being run; the callbacks capture `this`, which
// is sound because the machine is a member of the runner.
void Player::BuildStateMachine() {
    stateMachine_.emplace(eng::Format("{0} SM", gameObject()->name()));
    stateMachine_->AddState(kit::State<EPlayerPhase>(EPlayerPhase::Idle, [this] { OnIdleEnter(); }));
    stateMachine_->AddState(kit::State<EPlayerPhase>(EPlayerPhase::Running, [this] { OnRunningEnter(); }));
    stateMachine_->AddState(kit::State<EPlayerPhase>(EPlayerPhase::Fighting, [this] { OnFightingEnter(); }));
    stateMachine_->AddState(kit::State<EPlayerPhase>(EPlayerPhase::Celebration, [this] { OnCelebrationEnter(); }));
    stateMachine_->AddState(kit::State<EPlayerPhase>(EPlayerPhase::Fail, [this] { OnFailEnter(); }));
    // A fresh machine already stands in Idle: nothing runs.
    stateMachine_->ChangeState(EPlayerPhase::Idle, true);
}

void Player::Init() {
    // Stays set after `Init` until the Running entry clears it.
    resetting = true;
    // Kept so that `Reset` can put it back on the level hero's model after `ChangeHeroMat`.
    if (eng::SkinnedMeshRenderer* base = refs.baseModelSkinnedMeshRenderer.Get()) defaultMat = base->sharedMaterial();
    BuildStateMachine();
    heroCheck_.StartWrongHeroArray();

    // Each list has room for every slot, so wearing a part in a run allocates nothing.
    constexpr size_t kSlotCount = 6;
    // Indexing also creates the entry of each hero. The loops rely on consecutive enum values, so
    // a hero added outside the range from Vexmoor to Hexana would get neither entry nor room here.
    enabledBodyParts.clear();
    for (int h = static_cast<int>(Characters::Vexmoor); h <= static_cast<int>(Characters::Hexana); ++h)
        enabledBodyParts[static_cast<Characters>(h)].reserve(kSlotCount);
    enabledBonusBodyParts.clear();
    for (int h = static_cast<int>(BonusCharacters::None); h <= static_cast<int>(BonusCharacters::Valka); ++h)
        enabledBonusBodyParts[static_cast<BonusCharacters>(h)].reserve(kSlotCount);

    // Emptied first, so that a repeated `Init` does not list the same models twice.
    refs.heroes.clear();
    for (HeroIdentityHolder* hero : gameObject()->GetComponentsInChildren<HeroIdentityHolder>(true)) {
        refs.heroes.emplace_back(hero);
        hero->Init();
    }
    refs.bonusHeroes.clear();
    for (BonusHeroIdentityHolder* hero : gameObject()->GetComponentsInChildren<BonusHeroIdentityHolder>(true)) {
        refs.bonusHeroes.emplace_back(hero);
        hero->Init();
    }

    if (RunnerSpeeds* speeds = Speeds()) speeds->forwardSpeed = speeds->normalSpeed;
    // Looked up only when no player was assigned, so an assigned one is kept.
    if (!refs.Footsteps) refs.Footsteps = gameObject()->GetComponent<FootstepPlayer>();
    if (FootstepPlayer* feet = refs.Footsteps.Get()) feet->Init(SoundContext::Gameplay, SoundType::Foot_Walk);
    if (AttackPlayer* attacks = refs.Attacks.Get()) attacks->Init();

    ActualCollectedBodyParts.clear();
    ActualCollectedBodyParts.reserve(kSlotCount);
    IsInitialized_ = true;
}

void Player::OnUpdate() {
    // The input's `waitForTap` is the source and `isInTutorial` its copy, renewed every frame.
    // Setting `waitForTap`, as `Reset` does, is therefore enough to bring the idle animation back;
    // writing `isInTutorial` directly lasts only until the next update.
    if (PlayerInput* input = refs.playerInput.Get()) isInTutorial = input->waitForTap;
    if (PlayerAnimation* anim = refs.playerAnimation.Get()) anim->TriggerIdleAnimation(isInTutorial);
}

void Player::ToggleInput(bool on) {
    if (refs.playerInput) refs.playerInput->IsEnabled = on;
}

void Player::ToogleSidewaysMovement(bool on) {
    if (refs.playerInput) refs.playerInput->shouldMoveSideways = on;
}

// Without a body the movement getters give zero or the identity rotation and the setters do
// nothing, so callers need no check of their own.
eng::Vector3 Player::MovementVelocity() const { return refs.rb ? refs.rb->velocity : eng::Vector3{}; }

void Player::SetMovementVelocity(eng::Vector3 velocity) {
    if (refs.rb) refs.rb->velocity = velocity;
}

eng::Quaternion Player::MovementRotation() const { return refs.rb ? refs.rb->rotation() : eng::Quaternion::Identity(); }

void Player::SetMovementRotation(eng::Quaternion rotation) {
    if (refs.rb) refs.rb->SetRotation(rotation);
}

eng::Vector3 Player::MovementPositon() const { return refs.rb ? refs.rb->position() : eng::Vector3{}; }

void Player::SetMovementPositon(eng::Vector3 position) {
    if (refs.rb) refs.rb->MovePosition(position);
}

void Player::SetAddForceTo(eng::Vector3 force) {
    if (refs.rb) refs.rb->AddForce(force, eng::ForceMode::VelocityChange);
}

void Player::ChangeState(EPlayerPhase playerState) {
    // A request made before the machine exists is dropped, not remembered.
    if (stateMachine_) stateMachine_->ChangeState(playerState, false);
}

// ---- Phase entries ----

void Player::OnIdleEnter() {
    if (PlayerAnimation* anim = refs.playerAnimation.Get()) {
        anim->TriggerLimpAnimation(false);
        anim->TriggerCrawlAnimation(false);
    }
    CheckHero();
    // `Reset` leaves the blender off and its style at Cut. It goes on again before the standard
    // camera is shown, and the style becomes EaseInOut only in the Running entry, so the return to
    // the start is a cut and not a glide.
    if (Cameras* cams = Cams())
        if (eng::CameraBlender* blender = cams->cameraBlender.Get()) blender->SetEnabled(true);
    ShowCamera(&Cameras::standardCamera, true);
    if (PlayerAnimation* anim = refs.playerAnimation.Get()) anim->TriggerIdleAnimation(true);
    // Raised at every Idle entry, whether or not there was a fight, so listeners must accept a
    // false that changes nothing.
    FightingChanged.Invoke(false);
    ToggleInput(false);
}

void Player::OnRunningEnter() {
    // The level hero may have changed since `Init` (the menu's choice): the list must leave it out.
    const int levelHero = static_cast<int>(LevelHeroId());
    // Rebuilt only when the present level hero is in the wrong-hero list, which means the list was
    // made for another hero. It has to precede the check below, which would otherwise work from
    // the old list.
    if (LevelHero() && heroCheck_.CountsAsWrong(levelHero)) heroCheck_.StartWrongHeroArray();
    CheckHero();
    resetting = false;
    if (Cameras* cams = Cams())
        if (eng::CameraBlender* blender = cams->cameraBlender.Get())
            blender->defaultBlend.style = eng::CameraBlendStyle::EaseInOut;
    if (PlayerAnimation* anim = refs.playerAnimation.Get()) anim->TriggerIdleAnimation(false);
    ToggleInput(true);
}

void Player::OnFightingEnter() {
    // Switched separately from input because the two come back separately: the Running entry turns
    // input on but leaves this flag alone, and `Reset` sets it again.
    ToogleSidewaysMovement(false);
    ToggleInput(false);
    FightingChanged.Invoke(true);
    if (PlayerAnimation* anim = refs.playerAnimation.Get()) anim->TriggerFightIdleAnimation();
}

void Player::OnCelebrationEnter() { ToggleInput(false); }

void Player::OnFailEnter() {
    CheckHero();
    ToggleInput(false);
}

// ---- Forwarded to the parts ----

void Player::CheckHero() { heroCheck_.Check(); }

void Player::ForceHeroTransformation() { heroCheck_.TransformIntoHero(); }

void Player::WrongPartSpeedDecay() { contacts_.WrongPartSpeedDecay(); }

void Player::OnTriggerEnter(eng::Collider* other) {
    if (other) contacts_.OnContact(other->gameObject());
}

void Player::StopWallPush() { finishes_.StopWallPush(); }

void Player::WinGame() { finishes_.WinGame(); }

void Player::RandomAttackAnimationPicker() {
    const int attack = eng::Random::Range(1, 3);
    if (PlayerAnimation* anim = refs.playerAnimation.Get()) anim->TriggerAttackAnimation(attack);
}

void Player::TriggerWinAnim() { finishes_.TriggerWinAnim(); }

// Differs from `FinishGameWithRevive` only in the last argument. A report that is still pending is
// dropped by `Revive` and by `Reset`.
void Player::FinishGame(bool won, float delay) { finishes_.ReportResult(won, delay, false); }

void Player::FinishGameWithRevive(bool won, float delay) { finishes_.ReportResult(won, delay, true); }

void Player::LoseRound() { finishes_.LoseRound(); }

void Player::HitMidBoss() { midBossStop_.Hit(); }

void Player::MidBossDefeated() { midBossStop_.Defeated(); }

// ---- Moves and looks ----

void Player::TweenPlayerPositionTo(eng::Vector3 position, float duration) {
    eng::Rigidbody* body = refs.rb.Get();
    if (!body) return;
    // The body's own tween (no callables to hold); tied to the runner, as `Tweens::Kill(this)` expects.
    eng::Tweens::Move(body, position, duration).SetTarget(this);
}

void Player::ChangeHeroMat(const std::shared_ptr<eng::Material>& material) {
    const Characters hero = LevelHeroId();
    for (const auto& holder : refs.heroes) {
        HeroIdentityHolder* model = holder.Get();
        // Models of other heroes keep the material they have, so a change made under one level
        // hero is not undone by a call made under another. The loop goes on after a match, as
        // several holders may carry the same hero.
        if (!model || model->hero != hero) continue;
        for (const auto& piece : model->bodyParts)
            if (eng::GameObject* go = piece.Get())
                if (auto* skin = go->GetComponent<eng::SkinnedMeshRenderer>()) skin->SetSharedMaterial(material);
    }
}

// ---- Revive and reset ----

void Player::Revive() {
    // A report still pending from the lost run must not end the revived one.
    finishes_.DropPendingResults();
    ReviveStarted.Invoke();
    // The phase is not changed here, so the Running entry cannot be relied on to give input back.
    ToggleInput(true);
    const Characters levelHero = LevelHeroId();
    if (PlayerArmorSwitcher* armor = PlayerArmorSwitcher::Instance()) {
        for (int h = static_cast<int>(Characters::Vexmoor); h <= static_cast<int>(Characters::Hexana); ++h) {
            const auto hero = static_cast<Characters>(h);
            // The level hero's own parts stay on, so the player goes on with what was collected
            // correctly.
            if (hero == levelHero) continue;
            const std::vector<BodyPart> worn = enabledBodyParts[hero];  // the hand-over edits the list
            // Goes from the back of the list: parts listed as A, B, C come off as C, B, A.
            for (auto it = worn.rbegin(); it != worn.rend(); ++it) armor->DisableBodyPart(*it);
        }
    }
    if (PlayerAnimation* anim = refs.playerAnimation.Get()) {
        anim->TriggerLimpAnimation(false);
        anim->TriggerCrawlAnimation(false);
        // Limp and crawl are cleared before this, and the run is triggered after it, so that the
        // reset does not wipe out the run.
        anim->ResetAnimations();
        anim->TriggerRunAnimation();
    }
    if (RunnerSpeeds* speeds = Speeds()) speeds->forwardSpeed = speeds->normalSpeed;
    ShowCamera(&Cameras::failCamera, false);
    // Follows the removal of the wrong parts, so the runner is judged by what is still worn.
    CheckHero();
    // Listeners run before the level's complete flag is cleared below, so work that needs the
    // level open again must not be done directly in them.
    Revived.Invoke();
    if (Level* level = CurrentLevel()) {
        level->SetIsComplete(false);
        // The level is played on: what moves in it moves as it did before its end screen.
        level->ReleaseSettledBodies();
    }
}

// Order matters throughout: first whatever could still act on the old run is stopped, then pose,
// cameras, animation, armor and counters are put back, and only then is Idle requested and every
// tween ended. `Init` is expected to have run just before.
void Player::Reset() {
    // The wrong-hero list build that `Init` has just started runs on.
    finishes_.Stop();
    contacts_.Stop();
    midBossStop_.Stop();
    finishes_.DropPendingResults();
    // A charge of the run being reset would hold the next run still and end in it.
    if (PlayerFinishTap* charge = PlayerFinishTap::Instance()) charge->StopTap();

    eng::Show(refs.modelWhenFull, false);
    ChangeHeroMat(defaultMat);
    PlayerAnimation* anim = refs.playerAnimation.Get();
    // The animator is pointed at this model before it is read below, so the later rotation and
    // position resets reach the model now shown.
    if (eng::GameObject* zorvak = refs.zorvakGo.Get()) {
        zorvak->SetActive(true);
        if (anim)
            if (eng::Animator* animator = zorvak->GetComponentInChildren<eng::Animator>(true))
                anim->animator = animator;
    }

    if (PlayerCurrency* wallet = PlayerCurrency::Instance()) wallet->ResetFlyingCurrency();

    Cameras* cams = Cams();
    ShowCamera(&Cameras::standardCamera, false);
    if (cams)
        if (eng::CameraBlender* blender = cams->cameraBlender.Get()) {
            // Must precede the hiding of the cameras below; with blending still on, leaving the
            // fail camera, for example, could glide into the new run.
            blender->SetEnabled(false);
            blender->defaultBlend.style = eng::CameraBlendStyle::Cut;
        }

    if (refs.rb) {
        refs.rb->MovePosition({});
        // Speed left over from the old run would carry the runner away from the start.
        refs.rb->velocity = {};
        refs.rb->SetRotation(eng::Quaternion::Identity());
    }
    // The transform is set as well as the body, so code further down that reads it, such as the
    // animator's angles, already finds the starting pose.
    transform()->SetPosition({});
    transform()->SetRotation(eng::Quaternion::Identity());
    eng::Animator* animator = anim ? anim->animator.Get() : nullptr;
    if (anim) anim->transform()->SetRotation(eng::Quaternion::Identity());
    if (animator) animator->transform()->SetRotation(eng::Quaternion::Identity());

    // A reset can come from any phase, so every special camera is hidden without asking which one
    // was on.
    ShowCamera(&Cameras::finishCamera, false);
    ShowCamera(&Cameras::failCamera, false);
    ShowCamera(&Cameras::fightCamera, false);
    ShowCamera(&Cameras::punchingMachineCamera, false);
    ShowCamera(&Cameras::punchingMachineCameraZoom, false);
    ShowCamera(&Cameras::bossEjectMixCamera, false);
    ShowCamera(&Cameras::bossAgainstLockedWallCamera, false);
    ShowCamera(&Cameras::cameraBossAgainstWallsCityBuilder, false);
    ShowCamera(&Cameras::bossAgainstWallFocusOnPlayer, false);

    if (anim) {
        anim->TriggerCrawlAnimation(false);
        anim->TriggerFlyAnimation(false);
        anim->TriggerChargeAnimation(false);
        anim->TriggerDashAnimation(false);
        anim->ResetAnimations();
        anim->TriggerRunAnimation();
        // Triggered after the run, so the runner ends up standing.
        anim->TriggerIdleAnimation(true);
    }
    if (BoosterEffects* b = refs.boosters.Get()) b->DeactivateBoosters();
    if (TrailEffects* t = refs.trailEffect.Get()) t->DeactivateTrail();

    RunnerSpeeds* speeds = Speeds();
    if (speeds) speeds->MakePositive();

    if (PlayerArmorSwitcher* armor = PlayerArmorSwitcher::Instance()) {
        armor->DismantleArmor();
        armor->DismatleBonusArmor();
    }
    // Set once the armor is off, so any speed left by the steps above is overwritten.
    if (speeds) speeds->forwardSpeed = speeds->normalSpeed;

    finished = lost = isHero = isJumping = false;
    if (PlayerInput* input = refs.playerInput.Get()) {
        input->shouldMoveSideways = true;
        // `OnUpdate` copies this into `isInTutorial` and keeps the idle animation going until the
        // input clears it.
        input->waitForTap = true;
    }
    currentLimmit = {};
    enforceLimmit = true;

    ShowCamera(&Cameras::cameraSpeedEffect, false);
    if (cams) cams->transform()->SetRotation(eng::Quaternion::Identity());
    if (LightRotator* light = LightRotator::Instance()) light->ResetRotation();
    if (animator) {
        const eng::Vector3 e = transform()->eulerAngles();
        // Takes tilt and roll from the runner but forces the heading to 0; the local position
        // below then sets the model back on its parent's origin, undoing any drift from the old
        // run.
        animator->transform()->SetEulerAngles({e.x, 0, e.z});
        animator->transform()->SetLocalPosition({});
    }

    if (PlayerCurrency* wallet = PlayerCurrency::Instance()) wallet->collectedCurrentLevel = 0;
    if (PlayerKeys* keys = PlayerKeys::Instance()) {
        keys->ResetFlyingKeys();
        keys->ResetCurrentLevelCollectedKeys();
    }

    // Comes before `KillAll`, so a tween started by the Idle entry or by a `FightingChanged`
    // listener is ended too. Nothing that must survive a reset may run as a tween.
    ChangeState(EPlayerPhase::Idle);
    eng::Tweens::KillAll();
    // That also killed the tween that would have ended the wall row's slow motion.
    Enemy::RestoreTimeScale();
    // Emptied last, so a part recorded during the steps above does not carry over into the next
    // run.
    ActualCollectedBodyParts.clear();
}

}  // namespace game
