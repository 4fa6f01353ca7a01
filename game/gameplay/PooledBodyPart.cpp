/*
 * Borrows a part from the object pool, hides it after a pickup and returns it when the component
 * is destroyed. The part handle survives the reset, which is how OnDestroy still finds what to
 * give back.
 */
#include "game/gameplay/PooledBodyPart.h"

#include "game/kit/ObjectPooler.h"

namespace game {

eng::GameObject* PooledBodyPart::TakeFromPool() {
    ObjectPooler* pooler = ObjectPooler::Instance();
    eng::GameObject* pooled = pooler ? pooler->SpawnFromPool(PooledObjectTag::BodyPart) : nullptr;
    if (!pooled) return nullptr;
    part = pooled;
    pooled->transform()->SetParent(transform());
    pooled->SetActive(true);
    return pooled;
}

void PooledBodyPart::ResetCurrentPart(float initialYPos, eng::Transform* initialPartParent) {
    if (eng::GameObject* p = part.Get()) {
        p->transform()->SetParent(initialPartParent);
        const eng::Vector3 at = p->transform()->position();
        // Set after the reparenting and in world space, so only the height changes, while x and z
        // stay where the runner left them.
        p->transform()->SetPosition({at.x, initialYPos, at.z});
        p->SetActive(false);
    }
    gameObject()->SetActive(false);
}

void PooledBodyPart::OnApplicationQuit() { quitting = true; }

void PooledBodyPart::OnDestroy() {
    eng::GameObject* p = part.Get();
    if (!p || quitting || !ObjectPooler::Exists()) return;
    ObjectPooler::Instance()->AddToPool(p, PooledObjectTag::BodyPart);
}

}  // namespace game
