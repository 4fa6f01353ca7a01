#include "game/gameplay/WallSpawner.h"

#include "eng/scene/Facades.h"
#include "game/gameplay/BossEjectArrow.h"
#include "game/kit/ObjectPooler.h"

namespace game {

void WallSpawner::DespawnWalls() {
    ObjectPooler* pooler = arrows.empty() ? nullptr : ObjectPooler::Instance();
    for (auto& arrow : arrows)
        if (BossEjectArrow* a = arrow.Get(); a && pooler)
            pooler->AddToPool(a->gameObject(), PooledObjectTag::BossEjectArrow);
    arrows.clear();
    for (auto& wall : walls)
        if (eng::GameObject* object = wall.Get()) eng::Objects::Destroy(object);
    walls.clear();
}

}  // namespace game
