#pragma once

#include <map>
#include <vector>

#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"
#include "game/kit/PooledObjectTag.h"
#include "kit/ObjectTemplate.h"
#include "kit/PoolQueue.h"
#include "kit/SceneSingleton.h"

namespace game {

/// Tag-keyed pools of reusable scene objects, filled once at start-up and grown by 5 whenever one runs dry, so a
/// level reuses its pickups, walls and flying icons instead of making and destroying them. Pooled objects wait
/// inactive under the pooler; the CrystalUI icons wait under the main canvas.
class ObjectPooler : public kit::SceneSingleton<ObjectPooler> {
public:
    /// One pool, as the designer sets it.
    struct Pool {
        PooledObjectTag tag = PooledObjectTag::Collectable;
        /// Objects made at start-up.
        int initialSize = 0;
        kit::ObjectTemplate objectTemplate;
    };

    static constexpr int kGrowth = 5;

    /// Builds `poolDictionary` and fills every pool with its `initialSize` copies.
    void Init();
    /// Takes the oldest object out of the tag's pool (growing the pool first when it is empty), activates it and
    /// returns it where it waited; the caller places it. None (and a warning) for a tag without a pool.
    eng::GameObject* SpawnFromPool(PooledObjectTag tag);
    /// Cyclic reuse: activates the oldest object and queues it again at once, even while it is still in use;
    /// never grows. None (and a warning) for a tag without a pool or with an empty one.
    eng::GameObject* SpawnFromPoolAndAddToPool(PooledObjectTag tag);
    /// Adds `kGrowth` new copies of the tag's template to its pool.
    void GrowPool(PooledObjectTag tag);
    /// Gives an object back: deactivated, under the pooler (CrystalUI icons stay where they are), queued last.
    /// An object already queued is left alone. Queued objects destroyed meanwhile leave the queue here.
    void AddToPool(eng::GameObject* obj, PooledObjectTag poolTag);
    /// Gives the object back one frame later, unless it was destroyed meanwhile.
    void AddToPoolNextFrame(eng::GameObject* obj, PooledObjectTag poolTag);

    std::vector<Pool> pools;
    /// Where the CrystalUI icons live: the screen manager's canvas, wired by the scene.
    eng::Handle<eng::GameObject> uiCanvas;
    std::map<PooledObjectTag, kit::PoolQueue> poolDictionary;

private:
    eng::Coroutine AddToPoolNextFrameRoutine(eng::Handle<eng::GameObject> obj, PooledObjectTag poolTag);
    void MakeCopies(const Pool& pool, int count);
    kit::PoolQueue* QueueOf(PooledObjectTag tag);
};

}  // namespace game
