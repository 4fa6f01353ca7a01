/*
 * Clears a level's arrows and walls: arrows go back to the pool for reuse, walls are destroyed.
 */
#include "gameplay/WallSpawner.h"

#include "core/ObjectPooler.h"
#include "eng/World.h"
#include "gameplay/BossEjectArrow.h"

namespace game {

void WallSpawner::DespawnWalls() {
    ObjectPooler* pooler = arrows.empty() ? nullptr : ObjectPooler::Instance();
    for (auto& arrow : arrows)
        if (BossEjectArrow* a = arrow.Get(); a && pooler)
            pooler->AddToPool(a->gameObject(), PooledObjectTag::BossEjectArrow);
    // With both lists emptied, a second call finds nothing to return or destroy.
    arrows.clear();
    for (auto& wall : walls)
        if (eng::GameObject* object = wall.Get()) eng::World::Current().Destroy(object);
    walls.clear();
}

}  // namespace game
