#include "game/kit/ObjectPooler.h"

#include <algorithm>

#include "eng/scene/Facades.h"

namespace game {

namespace {

void WarnMissingPool(PooledObjectTag tag) {
    eng::Debug::LogWarning("Pool with tag " + PooledObjectTagName(tag) + " doesn't exist.");
}

// Pooled objects may be destroyed by their users (a level teardown); those leave the queue rather than being
// handed out.
eng::GameObject* TakeLiveHead(kit::PoolQueue& queue) {
    while (!queue.empty()) {
        eng::GameObject* head = queue.front().Get();
        queue.pop_front();
        if (head) return head;
    }
    return nullptr;
}

}  // namespace

void ObjectPooler::Init() {
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        // Creates the empty queue first, because AddToPool, called from MakeCopies, only looks
        // queues up and would refuse the copies. A pool with an initial size of 0 exists from here
        // on as well.
        poolDictionary[pool.tag];
        MakeCopies(pool, pool.initialSize);
    }
}

eng::GameObject* ObjectPooler::SpawnFromPool(PooledObjectTag tag) {
    auto* queue = QueueOf(tag);
    if (!queue) {
        WarnMissingPool(tag);
        return nullptr;
    }
    eng::GameObject* obj = TakeLiveHead(*queue);
    if (!obj) {
        // Growing appends to this same queue and adds no dictionary entry, so `queue` stays valid.
        // The result is still nullptr when the pool has no object template.
        GrowPool(tag);
        obj = TakeLiveHead(*queue);
    }
    if (obj) obj->SetActive(true);
    return obj;
}

eng::GameObject* ObjectPooler::SpawnFromPoolAndAddToPool(PooledObjectTag tag) {
    auto* queue = QueueOf(tag);
    if (!queue) {
        WarnMissingPool(tag);
        return nullptr;
    }
    eng::GameObject* obj = TakeLiveHead(*queue);
    if (!obj) {
        eng::Debug::LogWarning("Pool with tag " + PooledObjectTagName(tag) + " is empty.");
        return nullptr;
    }
    obj->SetActive(true);
    // The object goes to the back while in use, so the one handed out longest ago is reused next:
    // with A, B, C queued, the fourth call returns A again. This path never grows the pool.
    queue->emplace_back(obj);
    return obj;
}

void ObjectPooler::GrowPool(PooledObjectTag tag) {
    auto it = std::find_if(pools.begin(), pools.end(), [tag](const Pool& p) { return p.tag == tag; });
    if (it == pools.end()) {
        WarnMissingPool(tag);
        return;
    }
    MakeCopies(*it, kGrowth);
}

void ObjectPooler::AddToPool(eng::GameObject* obj, PooledObjectTag poolTag) {
    if (!obj) return;
    auto* queue = QueueOf(poolTag);
    if (!queue) {
        WarnMissingPool(poolTag);
        return;
    }
    // Objects destroyed while they waited (a level's teardown takes pooled objects with it) leave here: taking
    // from the front skips them, but a large pool rarely reaches its back, so it would keep them for ever.
    queue->DropDead();
    if (std::any_of(queue->begin(), queue->end(), [obj](const auto& queued) { return queued.Get() == obj; })) return;
    obj->SetActive(false);
    if (poolTag != PooledObjectTag::CrystalUI) obj->transform()->SetParent(transform());
    queue->emplace_back(obj);
}

void ObjectPooler::AddToPoolNextFrame(eng::GameObject* obj, PooledObjectTag poolTag) {
    StartRoutine(AddToPoolNextFrameRoutine(eng::Handle<eng::GameObject>(obj), poolTag));
}

eng::Coroutine ObjectPooler::AddToPoolNextFrameRoutine(eng::Handle<eng::GameObject> obj, PooledObjectTag poolTag) {
    // The object may be destroyed during this frame, so the handle is read only after the wait.
    co_yield eng::NextFrame{};
    if (eng::GameObject* o = obj.Get()) AddToPool(o, poolTag);
}

void ObjectPooler::MakeCopies(const Pool& pool, int count) {
    if (!pool.objectTemplate) {
        eng::Debug::LogWarning("Pool with tag " + PooledObjectTagName(pool.tag) + " has no object template.");
        return;
    }
    eng::Transform* parent = transform();
    const bool icons = pool.tag == PooledObjectTag::CrystalUI;
    if (icons) {
        if (eng::GameObject* canvas = uiCanvas.Get()) parent = canvas->transform();
    }
    kit::PoolQueue* queue = QueueOf(pool.tag);
    if (queue && count > 0) {
        // A fresh copy cannot be queued yet, so the give-back's scans of the whole queue (quadratic over a large
        // pool) are left out: the dead leave once, and each copy is deactivated and queued as a give-back does.
        queue->DropDead();
        queue->reserve(queue->size() + static_cast<size_t>(count));
    }
    for (int i = 0; i < count; ++i) {
        eng::GameObject* copy = eng::Objects::Instantiate(pool.objectTemplate);
        if (!copy) continue;
        eng::Transform* t = copy->transform();
        t->SetParent(parent, false);
        if (!queue) {
            AddToPool(copy, pool.tag);  // warns of the missing pool, as a give-back would
            continue;
        }
        copy->SetActive(false);
        if (!icons) t->SetParent(transform());
        queue->emplace_back(copy);
    }
}

kit::PoolQueue* ObjectPooler::QueueOf(PooledObjectTag tag) {
    // Uses find instead of operator[], which would create an empty pool for an unknown tag and
    // defeat the missing-pool checks.
    auto it = poolDictionary.find(tag);
    return it == poolDictionary.end() ? nullptr : &it->second;
}

}  // namespace game
