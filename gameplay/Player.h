#pragma once

#include <optional>

#include "core/SceneSingleton.h"
#include "core/StateMachine.h"
#include "gameplay/EPlayerPhase.h"

namespace game {

class PlayerAnimation;

/// The runner, with its own phase machine (named after its object: "{name} SM").
class Player : public SceneSingleton<Player> {
public:
    /// Sets the runner up for the built level.
    void Init();
    void Reset();
    /// Enters `playerState`; the entry runs even when it is the current phase.
    void ChangeState(EPlayerPhase playerState);

    game::StateMachine<EPlayerPhase>& StateMachine() { return *stateMachine_; }

    eng::Handle<PlayerAnimation> playerAnimation;

protected:
    void OnCreate() override;

private:
    std::optional<game::StateMachine<EPlayerPhase>> stateMachine_;
};

}  // namespace game
