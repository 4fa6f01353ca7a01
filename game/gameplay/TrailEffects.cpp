#include "game/gameplay/TrailEffects.h"

#include "eng/scene/Facades.h"
#include "eng/scene/Transform.h"
#include "eng/tween/Tweens.h"
#include "game/records/GameResources.h"

namespace game {

void TrailEffects::ActivateTrail() {
    if (shouldDestroy || trailEffect) return;
    eng::GameObject* made = spare_.Get();
    spare_ = {};
    if (!made) {
        const GameResources* resources = GameResources::InstanceIfPresent();
        if (!resources || !resources->trailVFX) return;
        made = eng::Objects::Instantiate(resources->trailVFX);
        if (!made) return;
    }
    made->transform()->SetParent(nullptr);
    made->transform()->SetPosition(transform()->position());
    made->transform()->SetRotation(eng::Quaternion::Identity());
    made->transform()->SetParent(transform(), true);
    made->SetActive(true);
    trailEffect = made;
}

void TrailEffects::DeactivateTrail() {
    shouldDestroy = true;
    if (eng::GameObject* trail = trailEffect.Get()) {
        trail->SetActive(false);
        spare_ = trail;
    }
    trailEffect = {};
    eng::Tweens::DelayedCall(kLockout, [this] { shouldDestroy = false; }).SetTarget(this);
}

}  // namespace game
