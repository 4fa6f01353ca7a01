/*
 * Keeps at most one trail showing on the object and one hidden spare, swapping the same copy
 * between the two handles. Start makes the spare, activation moves it into the visible slot, and
 * deactivation hides it and puts it back, with a timed flag refusing activation in between.
 */
#include "game/gameplay/TrailEffects.h"

#include "eng/scene/Facades.h"
#include "eng/scene/Transform.h"
#include "eng/tween/Tweens.h"
#include "game/records/GameResources.h"

namespace game {

eng::GameObject* TrailEffects::Make() const {
    const GameResources* resources = GameResources::Instance();
    if (!resources || !resources->trailVFX) return nullptr;
    eng::GameObject* made = eng::Objects::Instantiate(resources->trailVFX);
    if (!made) return nullptr;
    // Attached from the start, so showing it changes no list of children.
    made->SetActive(false);
    made->transform()->SetParent(transform(), true);
    return made;
}

void TrailEffects::OnStart() {
    if (!spare_ && !trailEffect) spare_ = Make();
}

void TrailEffects::ActivateTrail() {
    if (shouldDestroy || trailEffect) return;
    eng::GameObject* made = spare_.Get();
    // Emptied before use, so one object is never both spare and shown trail.
    spare_ = {};
    if (!made) made = Make();
    if (!made) return;
    if (made->transform()->parent() != transform()) made->transform()->SetParent(transform(), true);
    made->transform()->SetPosition(transform()->position());
    // World identity, so the trail does not start with the runner's rotation.
    made->transform()->SetRotation(eng::Quaternion::Identity());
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
    // The tween is tied to this component, whose flag it writes.
    eng::Tweens::DelayedCall(kLockout, [this] { shouldDestroy = false; }).SetTarget(this);
}

}  // namespace game
