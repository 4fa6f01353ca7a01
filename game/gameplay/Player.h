#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "eng/core/Event.h"
#include "eng/fx/FeedbackPlayer.h"
#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"
#include "eng/physics/Rigidbody.h"
#include "eng/render/Material.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "eng/scene/GameObject.h"
#include "game/gameplay/EPlayerPhase.h"
#include "game/gameplay/PlayerContacts.h"
#include "game/gameplay/PlayerFinishes.h"
#include "game/gameplay/PlayerHeroCheck.h"
#include "game/gameplay/PlayerMidBossStop.h"
#include "game/gameplay/PlayerPickups.h"
#include "game/kit/BodyPart.h"
#include "game/kit/BonusCharacters.h"
#include "game/kit/Characters.h"
#include "kit/SceneSingleton.h"
#include "kit/StateMachine.h"

namespace game {

class AttackPlayer;
class BoosterEffects;
class BonusHeroIdentityHolder;
class EnemyMidLevel;
class FootstepPlayer;
class HeroIdentityHolder;
class PlayerAnimation;
class PlayerInput;
class TrailEffects;

/// The runner, with its own phase machine (named after its object: "{name} SM"), the record of the slots each
/// hero wears on it, the hero check, the trigger contacts of the track, the finish sequences, the mid-level boss
/// stop, the revive and the reset to the start of a run. Its speeds are the live ones of `RunnerSpeeds`.
/// The hero check, the contacts (with the body-part pickups), the finishes and the boss stop are parts of their
/// own; the runner is the face the game calls and forwards to them.
class Player : public kit::SceneSingleton<Player> {
public:
    /// Sets the runner up for the built level.
    void Init();
    /// Returns the runner to the start of a run.
    void Reset();
    /// Enters `playerState`; the entry runs even when it is the current phase.
    void ChangeState(EPlayerPhase playerState);

    kit::StateMachine<EPlayerPhase>& StateMachine() { return *stateMachine_; }

    /// Whether `Init` has set the runner up; taps count only from then on.
    bool IsInitialized() const { return IsInitialized_; }
    /// From `Init` until the run starts: finish lines, the mid-level boss and full-body pickups are ignored.
    bool IsResetting() const { return resetting; }
    /// Until the run's first tap, as the input says; the idle animation and the pre-level panel follow it.
    bool IsInTutorial() const { return isInTutorial; }
    /// Lets the drags move the runner (true) or lets it coast to a stop (false).
    void ToggleInput(bool on);
    /// Lets the drags steer the runner sideways.
    void ToogleSidewaysMovement(bool on);

    /// The hero check: walk, limp, crawl, death or the full-hero transformation from the worn slots.
    void CheckHero();
    /// Transforms into the full level hero at once, whatever the slots say.
    void ForceHeroTransformation();
    /// Every hero id of the catalogue except the level hero's, once the hero check has built the list.
    const std::vector<int>& WrongHeroes() const { return heroCheck_.WrongHeroes(); }

    eng::Vector3 MovementVelocity() const;
    void SetMovementVelocity(eng::Vector3 velocity);
    eng::Quaternion MovementRotation() const;
    void SetMovementRotation(eng::Quaternion rotation);
    eng::Vector3 MovementPositon() const;
    /// Moves the body.
    void SetMovementPositon(eng::Vector3 position);
    /// Adds `force` to the body as a velocity change.
    void SetAddForceTo(eng::Vector3 force);
    bool IsHero() const { return isHero; }
    /// In the air after a jump pad or a fall, until it lands: the hero check leaves the speed alone.
    bool IsJumping() const { return isJumping; }
    /// The speed tween after a hit or a wrong part is under way: the hero check leaves the speed alone.
    bool IsSpeedLerping() const { return speedLerpEffect; }
    /// The walls the push still breaks through, set by the charge and counted down by the walls.
    void SetNumberOfWallsPlayer(float walls) { numberOfWallsICanPass = walls; }
    float NumberOfWallsICanPass() const { return numberOfWallsICanPass; }
    void PassWall() { numberOfWallsICanPass -= 1; }
    /// The runner's current gait slow-down, the 0.15 s tween to `wrongBodyPartSpeedDecay` and the wait after it.
    void WrongPartSpeedDecay();

    /// Moves the body to `position` over `duration` seconds with a value tween (no easing).
    void TweenPlayerPositionTo(eng::Vector3 position, float duration);
    /// Gives every piece of the level hero's model `material`.
    void ChangeHeroMat(const std::shared_ptr<eng::Material>& material);

    void StopWallPush();
    void WinGame();
    /// One of the two attacks, "Attack1" or "Attack2", drawn from the engine's generator.
    void RandomAttackAnimationPicker();
    /// The fight's final blow, "FinalBlow".
    void TriggerWinAnim();
    /// Reports the result to the level after `delay` seconds; a loss offers the level skip.
    void FinishGame(bool won, float delay);
    /// As `FinishGame`; a loss offers the revive.
    void FinishGameWithRevive(bool won, float delay);
    /// Loses at a finish: trips, stops and reports the loss.
    void LoseRound();
    /// One tap's hit on the mid-level boss.
    void HitMidBoss();
    void MidBossDefeated();
    /// The mid-level boss last stopped at (none before the run's first) and the velocity the runner came with.
    EnemyMidLevel* MidBoss() const { return midBossStop_.Boss(); }
    eng::Vector3 SpeedWhenMidBoss() const { return midBossStop_.SpeedWhenStopped(); }
    /// After the revive video: hands every wrong slot to the level hero and plays on.
    void Revive();

    // What the runner tells the game above it (the phase machine, the screens); raised where it happens.
    /// The revive has handed the slots over and the run goes on: play is entered again.
    eng::Event<Player> Revived;
    /// The runner stopped in front of the mid-level boss with its interstitial switched on.
    eng::Event<Player> MidBossInterstitialDue;
    /// The runner stopped before the end fight with its interstitial switched on; it waits while
    /// `endFightInterstitialPlaying` says so (set by the composition root; unset, it does not wait).
    eng::Event<Player> EndFightInterstitialDue;
    std::function<bool()> endFightInterstitialPlaying;
    /// The runner entered its fight (true) or stands idle at the start (false): the HUD's battle layout follows.
    eng::Event<Player, bool> FightingChanged;
    /// The revive starts: the HUD comes back before the slots are handed over.
    eng::Event<Player> ReviveStarted;
    /// The runner took a hit (an obstacle, a laser, a rocket while not the hero, a punch); see `ReportHit`.
    eng::Event<Player> Hit;
    /// A loss was reported to the level: the failure screen offers the revive (true) or the level skip (false).
    eng::Event<Player, bool> LossReported;
    /// Raises `Hit`; for the track's punches, which hit the runner from outside.
    void ReportHit() { Hit.Invoke(); }
    /// Raise `MidBossInterstitialDue`, `EndFightInterstitialDue` and `LossReported`, for the runner's parts.
    void ReportMidBossInterstitialDue() { MidBossInterstitialDue.Invoke(); }
    void ReportEndFightInterstitialDue() { EndFightInterstitialDue.Invoke(); }
    void ReportLoss(bool offerRevive) { LossReported.Invoke(offerRevive); }

    /// What the composition root hands the runner when it builds it (the hero holders are gathered by `Init`
    /// from the runner's children); run-time state stays outside.
    struct Refs {
        eng::Handle<eng::Rigidbody> rb;
        eng::Handle<PlayerAnimation> playerAnimation;
        eng::Handle<PlayerInput> playerInput;
        eng::Handle<BoosterEffects> boosters;
        eng::Handle<TrailEffects> trailEffect;
        /// The composite base model; `Reset` shows it and binds its animator to the facade.
        eng::Handle<eng::GameObject> zorvakGo;
        std::vector<eng::Handle<HeroIdentityHolder>> heroes;
        std::vector<eng::Handle<BonusHeroIdentityHolder>> bonusHeroes;
        eng::Handle<eng::FeedbackPlayer> transformFeedback, wrongPartFeedback, correctPartFeedback, landFeedback,
            jumpupFeedback, finishFeedback;
        eng::Handle<FootstepPlayer> Footsteps;
        eng::Handle<AttackPlayer> Attacks;
        eng::Handle<eng::ParticleSystem> punchVfx, finalPunchVfx;
        eng::Handle<eng::SkinnedMeshRenderer> baseModelSkinnedMeshRenderer;
        std::shared_ptr<eng::Material> maxAuraMat;
        eng::Handle<eng::GameObject> modelWhenFull;
    };
    Refs refs;

    /// The one record of worn slots: keys Vexmoor (1) to Hexana (14).
    std::map<Characters, std::vector<BodyPart>> enabledBodyParts;
    /// The same for the bonus-level models: keys None (0) to Valka (5).
    std::map<BonusCharacters, std::vector<BodyPart>> enabledBonusBodyParts;
    bool finished = false;
    bool lost = false;
    bool isHero = false;
    /// The exit marker of the last corner, none before the run's first corner.
    eng::Handle<eng::GameObject> currentLimmit;
    /// The road clamp works only while set; corners and the charge suspend it.
    bool enforceLimmit = true;
    /// Slots filled at least once in this run.
    std::vector<BodyPart> ActualCollectedBodyParts;
    bool lastArmorCollectedIsGood = false;
    bool fightingMidLevelBoss = false;

protected:
    void OnCreate() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;

private:
    void BuildStateMachine();
    void OnIdleEnter();
    void OnRunningEnter();
    void OnFightingEnter();
    void OnCelebrationEnter();
    void OnFailEnter();

    // The runner's parts work on the state the runner keeps for them, as its own members do.
    friend class PlayerContacts;
    friend class PlayerHeroCheck;

    bool IsInitialized_ = false;
    bool resetting = false;
    bool isInTutorial = true;
    float numberOfWallsICanPass = 0;
    /// The base model's material, taken at `Init`; `Reset` gives it back to the level hero's model.
    std::shared_ptr<eng::Material> defaultMat;
    // Set by the contacts, read by the hero check.
    bool isJumping = false;
    bool speedLerpEffect = false;
    bool _shouldResetToOriginalSpeedAfterHit = false;

    std::optional<kit::StateMachine<EPlayerPhase>> stateMachine_;
    // The runner's parts: the public members forward to them, and they work on the runner through those members.
    PlayerHeroCheck heroCheck_{*this};
    PlayerFinishes finishes_{*this};
    PlayerPickups pickups_{*this};
    PlayerMidBossStop midBossStop_{*this};
    PlayerContacts contacts_{*this, finishes_, pickups_, midBossStop_};
};

}  // namespace game
