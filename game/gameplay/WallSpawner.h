#pragma once

#include <vector>

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

class BossEjectArrow;

/// The end-of-level wall row of the last platform. Only what the track builder calls of it is here so far.
class WallSpawner : public eng::Component {
public:
    /// Returns the row's walls to their pool.
    void DespawnWalls();

    std::vector<eng::Handle<BossEjectArrow>> arrows;
    std::vector<eng::Handle<eng::GameObject>> walls;
};

}  // namespace game
