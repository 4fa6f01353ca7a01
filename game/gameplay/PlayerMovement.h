#pragma once

#include "eng/core/Object.h"
#include "eng/scene/Component.h"

namespace game {

class Player;
class PlayerAnimation;
class PlayerInput;

/// The runner's ground state: whether it skates on ice.
class PlayerMovement : public eng::Component {
public:
    bool IsOnIce() const { return isOnIce_; }
    /// Sets the state and the animator boolean "IsSkating" with it.
    void SetIsOnIce(bool onIce);

    eng::Handle<PlayerInput> playerInput;
    eng::Handle<Player> player;
    eng::Handle<PlayerAnimation> playerAnimation;

protected:
    void OnDisable() override;

private:
    bool isOnIce_ = false;
};

}  // namespace game
