#include "game/gameplay/CollectableSpawner.h"

#include "game/kit/ObjectPooler.h"

namespace game {

eng::Vector3 CollectableSpawner::GemPosition(int i, int j, int columns, float horSpace) {
    // The designers' grids start a little left of the spawner; a single column stands on it.
    float x = static_cast<float>(i) * horSpace;
    if (columns > 1) x -= 0.2f;
    return {x, kGemHeight, static_cast<float>(j) * kRowSpacing};
}

void CollectableSpawner::OnStart() {
    spawnedCollectables.reserve(static_cast<size_t>(amountOfCollectablesToSpawn.x * amountOfCollectablesToSpawn.y));
    StartRoutine(SpawnAfterDelay());
}

eng::Coroutine CollectableSpawner::SpawnAfterDelay() {
    co_yield eng::WaitForSeconds{kSpawnDelay};
    Spawn();
}

void CollectableSpawner::Spawn() {
    ObjectPooler* pools = ObjectPooler::Instance();
    if (!pools) return;
    const int columns = static_cast<int>(amountOfCollectablesToSpawn.x);
    const int rows = static_cast<int>(amountOfCollectablesToSpawn.y);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            eng::GameObject* gem = pools->SpawnFromPool(PooledObjectTag::Collectable);
            if (!gem) return;
            spawnedCollectables.emplace_back(gem);
            // Placed in the grid's own space, then back under the pool where it lives, keeping its place.
            eng::Transform* home = gem->transform()->parent();
            gem->transform()->SetParent(transform(), false);
            gem->transform()->SetLocalPosition(GemPosition(i, j, columns, horSpace));
            gem->SetActive(true);
            gem->transform()->SetParent(home, true);
        }
}

void CollectableSpawner::OnDisable() {
    if (isQuitting_ || gameObject()->activeInHierarchy()) return;
    // At a scene's teardown the pool may be gone first; the gems go with the scene then.
    ObjectPooler* pools = ObjectPooler::InstanceIfPresent();
    if (!pools) return;
    for (const eng::Handle<eng::GameObject>& gem : spawnedCollectables)
        pools->AddToPool(gem.Get(), PooledObjectTag::Collectable);
    // Given back: another grid may take them now, so they are no longer this one's.
    spawnedCollectables.clear();
}

void CollectableSpawner::OnDestroy() {
    if (isQuitting_) return;
    // At a scene's teardown the pool may be gone first; the gems go with the scene then.
    ObjectPooler* pools = ObjectPooler::InstanceIfPresent();
    if (!pools) return;
    // Every gem still out goes back, the untaken ones too: they live under the pool, not the platform, so a
    // torn-down level would otherwise leave them standing where the next level's road is laid.
    for (const eng::Handle<eng::GameObject>& gem : spawnedCollectables)
        pools->AddToPool(gem.Get(), PooledObjectTag::Collectable);
    spawnedCollectables.clear();
}

void CollectableSpawner::OnApplicationQuit() { isQuitting_ = true; }

}  // namespace game
