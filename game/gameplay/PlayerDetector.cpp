/*
 * Passes on only the runner's contacts, updating the fields before raising the event so that
 * listeners read the new state.
 */
#include "game/gameplay/PlayerDetector.h"

#include "game/gameplay/TrackPickups.h"

namespace game {

void PlayerDetector::OnTriggerEnter(eng::Collider* other) {
    if (!track_pickups::IsRunner(other)) return;
    IsPlayerIn = true;
    Player = other->gameObject();
    PlayerEntered(other->gameObject());
}

void PlayerDetector::OnTriggerExit(eng::Collider* other) {
    if (!track_pickups::IsRunner(other)) return;
    IsPlayerIn = false;
    PlayerExited(other->gameObject());
}

// Clears the state silently: PlayerExited is not raised.
void PlayerDetector::OnDisable() {
    Player = {};
    IsPlayerIn = false;
}

}  // namespace game
