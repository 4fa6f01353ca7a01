#pragma once

#include <vector>

#include "eng/math/Vector2.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// A grid of gems taken from the gem pool a moment after the platform appears, and given back with it.
class CollectableSpawner : public eng::Component {
public:
    /// Seconds (scaled) from the start to the gems' appearance.
    static constexpr float kSpawnDelay = 0.5f;
    static constexpr float kGemHeight = 0.5f;
    static constexpr float kRowSpacing = 1.0f;

    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    /// The gems' local place in the grid: column `i` of `columns`, row `j`.
    static eng::Vector3 GemPosition(int i, int j, int columns, float horSpace);

    /// Columns, rows.
    eng::Vector2 amountOfCollectablesToSpawn{1, 1};
    float horSpace = 0.4f;
    std::vector<eng::Handle<eng::GameObject>> spawnedCollectables;

private:
    eng::Coroutine SpawnAfterDelay();
    void Spawn();
    bool isQuitting_ = false;
};

}  // namespace game
