#pragma once

#include "game/kit/SceneSingleton.h"

namespace game {

/// The player's shop items and the equipped ones.
class PlayerItems : public SceneSingleton<PlayerItems> {
public:
    void Init();
};

}  // namespace game
