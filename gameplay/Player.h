#pragma once

#include <optional>

#include "core/SceneSingleton.h"
#include "core/StateMachine.h"
#include "eng/physics/Rigidbody.h"
#include "eng/scene/GameObject.h"
#include "gameplay/EPlayerPhase.h"

namespace game {

class PlayerAnimation;
class PlayerInput;

/// The runner, with its own phase machine (named after its object: "{name} SM").
class Player : public SceneSingleton<Player> {
public:
    /// Sets the runner up for the built level.
    void Init();
    void Reset();
    /// Enters `playerState`; the entry runs even when it is the current phase.
    void ChangeState(EPlayerPhase playerState);

    game::StateMachine<EPlayerPhase>& StateMachine() { return *stateMachine_; }

    /// Whether `Init` has set the runner up; taps count only from then on.
    bool IsInitialized() const { return isInitialized_; }
    /// Lets the drags move the runner (true) or lets it coast to a stop (false).
    void ToggleInput(bool on);
    /// Lets the drags steer the runner sideways.
    void ToogleSidewaysMovement(bool on);
    /// One tap's hit on the mid-level boss.
    void HitMidBoss();

    eng::Handle<PlayerAnimation> playerAnimation;
    eng::Handle<PlayerInput> playerInput;
    eng::Handle<eng::Rigidbody> rb;
    /// The road clamp works only while set; corners suspend it.
    bool enforceLimmit = true;
    /// The exit marker of the last corner, none before the run's first corner.
    eng::Handle<eng::GameObject> currentLimmit;
    bool isHero = false;
    bool fightingMidLevelBoss = false;

protected:
    void OnCreate() override;

private:
    bool isInitialized_ = false;
    std::optional<game::StateMachine<EPlayerPhase>> stateMachine_;
};

}  // namespace game
