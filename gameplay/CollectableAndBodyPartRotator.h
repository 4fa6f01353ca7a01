#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// The shared spin of the level's pickups.
class CollectableAndBodyPartRotator : public SceneSingleton<CollectableAndBodyPartRotator> {
public:
    void Init();
};

}  // namespace game
