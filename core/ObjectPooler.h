#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// Tag-keyed pools of reusable scene objects.
class ObjectPooler : public SceneSingleton<ObjectPooler> {
public:
    /// Fills the pools.
    void Init();
};

}  // namespace game
