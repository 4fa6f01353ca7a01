/*
 * Keeps the set of ice colliders the runner overlaps and passes the result to `PlayerMovement`. A
 * list is needed rather than a flag because areas can overlap: leaving one of two must not end the
 * ice state.
 */
#include "game/gameplay/IceDetector.h"

#include <algorithm>

#include "eng/scene/GameObject.h"
#include "game/gameplay/PlayerMovement.h"

namespace game {

namespace {

bool IsIce(eng::Collider* collider) { return collider && collider->gameObject()->tag() == "Ice"; }

}  // namespace

void IceDetector::OnCreate() {
    iceAreas.clear();
    if (!playerMovement) playerMovement = gameObject()->GetComponent<PlayerMovement>();
}

void IceDetector::OnDestroy() { iceAreas.clear(); }

void IceDetector::OnTriggerEnter(eng::Collider* other) {
    if (!IsIce(other)) return;
    if (std::find(iceAreas.begin(), iceAreas.end(), other) != iceAreas.end()) return;
    iceAreas.emplace_back(other);
    if (PlayerMovement* movement = playerMovement.Get()) movement->SetIsOnIce(true);
}

void IceDetector::OnTriggerExit(eng::Collider* other) {
    if (!IsIce(other)) return;
    // Handles that no longer resolve go first, since a leftover entry would keep the list
    // non-empty and the runner on ice.
    std::erase_if(iceAreas, [](const eng::Handle<eng::Collider>& area) { return !area; });
    std::erase_if(iceAreas, [other](const eng::Handle<eng::Collider>& area) { return area == other; });
    if (PlayerMovement* movement = playerMovement.Get()) movement->SetIsOnIce(!iceAreas.empty());
}

}  // namespace game
