#pragma once

#include "eng/core/Object.h"
#include "eng/render/ParticleSystem.h"
#include "eng/routine/Coroutine.h"
#include "game/gameplay/Enemy.h"

namespace game {

/// The boss that stops the run halfway: the runner beats it with `Hps` counted taps and runs on. It is never the
/// level's boss and plays only while the remote switch "BOSS_MID_LEVEL" is on.
class EnemyMidLevel : public Enemy {
public:
    /// The runner has stopped in front of it: the bar shows, the boss takes its fight pose and stops touching.
    void InitiateFight();
    /// One tap's hit of the runner.
    void GetHitByPlayer();
    /// Beaten: it flies up, the bar goes and the blast follows 1.3 s later.
    void BossFlyingAway();
    void PlayBlastVfx();

    int CurrentHps() const { return currentHps; }
    /// Moves the bar to the new hit points; at 0 or below the boss is beaten and the runner runs on.
    void SetCurrentHps(int hps);

    /// Seconds from the fly-up to the blast.
    static constexpr float kBlastDelay = 1.3f;

    int Hps = 6;
    eng::Handle<eng::ParticleSystem> blastVfx;
    int currentHps = 0;

protected:
    void OnCreate() override;
    void OnStart() override;
    /// The runner's own contact starts the fight; the boss's does nothing.
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;

private:
    eng::Coroutine BlastLater();
};

}  // namespace game
