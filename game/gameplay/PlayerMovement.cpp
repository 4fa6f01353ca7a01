/*
 * Keeps the ice state and the skating animation in step, and ends both when the component is
 * disabled.
 */
#include "game/gameplay/PlayerMovement.h"

#include "game/gameplay/PlayerAnimation.h"

namespace game {

void PlayerMovement::SetIsOnIce(bool onIce) {
    isOnIce_ = onIce;
    if (PlayerAnimation* animation = playerAnimation.Get()) animation->SetSkating(onIce);
}

void PlayerMovement::OnDisable() { SetIsOnIce(false); }

}  // namespace game
