#include "game/gameplay/BoosterEffects.h"

#include "eng/scene/Facades.h"
#include "eng/scene/Transform.h"
#include "eng/tween/Tweens.h"
#include "game/audio/SoundManager.h"
#include "game/records/GameResources.h"

namespace game {

namespace {

// A copy of `effect` at the anchor's placement, attached to it.
eng::GameObject* SpawnOn(const ObjectTemplate& effect, eng::GameObject* anchor) {
    if (!effect || !anchor) return nullptr;
    eng::GameObject* made = eng::Objects::Instantiate(effect);
    if (!made) return nullptr;
    made->transform()->SetPosition(anchor->transform()->position());
    made->transform()->SetRotation(anchor->transform()->rotation());
    made->transform()->SetParent(anchor->transform(), true);
    return made;
}

}  // namespace

void BoosterEffects::ActivateBoosters() {
    if (shouldDestroy) return;
    ++activations_;
    const GameResources* resources = GameResources::InstanceIfPresent();
    if (resources) {
        if (!leftBooster) leftBooster = SpawnOn(resources->boosterVFX, leftLeg.Get());
        if (!rightBooster) rightBooster = SpawnOn(resources->boosterVFX, rightLeg.Get());
    }
    if (SoundManager* sound = SoundManager::InstanceIfPresent())
        sound->PlaySfxLoop(SoundContext::HeroVexmoor, SoundType::Foot_Fly);
}

void BoosterEffects::DeactivateBoosters() {
    if (SoundManager* sound = SoundManager::InstanceIfPresent()) sound->StopLoopedSfx();
    shouldDestroy = true;
    if (leftBooster && rightBooster) {
        eng::Objects::Destroy(leftBooster.Get());
        eng::Objects::Destroy(rightBooster.Get());
        leftBooster = {};
        rightBooster = {};
    }
    eng::Tweens::DelayedCall(kLockout, [this] { shouldDestroy = false; }).SetTarget(this);
}

}  // namespace game
