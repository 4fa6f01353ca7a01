#include "gameplay/WallSpawner.h"

#include "eng/World.h"

namespace game {

void WallSpawner::DespawnWalls() {
    for (auto& wall : walls)
        if (eng::GameObject* object = wall.Get()) eng::World::Current().Destroy(object);
    walls.clear();
}

}  // namespace game
