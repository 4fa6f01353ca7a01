#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"
#include "game/kit/ObjectTemplate.h"
#include "game/kit/PooledObjectTag.h"
#include "game/kit/SceneSingleton.h"

namespace game {

/// One pool's waiting objects, oldest first. Taken from the front and given back at the end, over and over: its
/// room is kept (the taken front is reclaimed when the end runs out of room), so a pool in steady use allocates
/// nothing, where a deque would free and make blocks as the queue moves along.
class PoolQueue {
public:
    using value_type = eng::Handle<eng::GameObject>;

    bool empty() const { return head_ == items_.size(); }
    size_t size() const { return items_.size() - head_; }
    const value_type& front() const { return items_[head_]; }
    void pop_front() {
        items_[head_] = {};
        if (++head_ == items_.size()) {
            items_.clear();
            head_ = 0;
        }
    }
    template <class... Args>
    void emplace_back(Args&&... args) {
        if (head_ > 0 && items_.size() == items_.capacity()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        items_.emplace_back(std::forward<Args>(args)...);
    }
    auto begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    auto end() const { return items_.end(); }

private:
    std::vector<value_type> items_;
    size_t head_ = 0;
};

/// Tag-keyed pools of reusable scene objects, filled once at start-up and grown by 5 whenever one runs dry, so a
/// level reuses its pickups, walls and flying icons instead of making and destroying them. Pooled objects wait
/// inactive under the pooler; the CrystalUI icons wait under the main canvas.
class ObjectPooler : public SceneSingleton<ObjectPooler> {
public:
    /// One pool, as the designer sets it.
    struct Pool {
        PooledObjectTag tag = PooledObjectTag::Collectable;
        /// Objects made at start-up.
        int initialSize = 0;
        ObjectTemplate objectTemplate;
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
    /// An object already queued is left alone.
    void AddToPool(eng::GameObject* obj, PooledObjectTag poolTag);
    /// Gives the object back one frame later, unless it was destroyed meanwhile.
    void AddToPoolNextFrame(eng::GameObject* obj, PooledObjectTag poolTag);

    std::vector<Pool> pools;
    /// Where the CrystalUI icons live: the screen manager's canvas, wired by the scene.
    eng::Handle<eng::GameObject> uiCanvas;
    std::map<PooledObjectTag, PoolQueue> poolDictionary;

private:
    eng::Coroutine AddToPoolNextFrameRoutine(eng::Handle<eng::GameObject> obj, PooledObjectTag poolTag);
    void MakeCopies(const Pool& pool, int count);
    PoolQueue* QueueOf(PooledObjectTag tag);
};

}  // namespace game
