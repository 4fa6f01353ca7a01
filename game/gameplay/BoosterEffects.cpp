/*
 * Moves one effect copy per leg between a spare handle and an active handle, so that flying
 * toggles objects that already exist. OnStart fills the spares hidden, ActivateBoosters takes them
 * through SpawnOn, and DeactivateBoosters hides them and hands them back. The flag shouldDestroy
 * links the last two: while it is set, activation returns at once.
 */
#include "game/gameplay/BoosterEffects.h"

#include <utility>

#include "eng/scene/Facades.h"
#include "eng/scene/Transform.h"
#include "eng/tween/Tweens.h"
#include "game/records/GameResources.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

// The spare copy, else a new copy of `effect`, at the anchor's placement and attached to it.
eng::GameObject* SpawnOn(const kit::ObjectTemplate* effect, eng::GameObject* anchor,
                         eng::Handle<eng::GameObject>& spare) {
    if (!anchor) return nullptr;
    eng::GameObject* made = spare.Get();
    // The spare handle is emptied as soon as it is read, so a copy sits in one slot at a time. A
    // new copy is made only when the spare held no live object.
    spare = {};
    if (!made) {
        if (!effect || !*effect) return nullptr;
        made = eng::Objects::Instantiate(*effect);
        if (!made) return nullptr;
    }
    // A copy already on this anchor is not attached again, which leaves the anchor's list of
    // children untouched.
    if (made->transform()->parent() != anchor->transform()) made->transform()->SetParent(anchor->transform(), true);
    made->transform()->SetPosition(anchor->transform()->position());
    made->transform()->SetRotation(anchor->transform()->rotation());
    made->SetActive(true);
    return made;
}

}  // namespace

void BoosterEffects::OnStart() {
    const GameResources* resources = GameResources::Instance();
    if (!resources || !resources->boosterVFX) return;
    // Attached from the start, so showing them changes no list of children.
    const std::pair<eng::Handle<eng::GameObject>*, eng::GameObject*> legs[] = {{&spareLeft_, leftLeg.Get()},
                                                                               {&spareRight_, rightLeg.Get()}};
    for (const auto& [spare, anchor] : legs) {
        if (*spare || !anchor) continue;
        eng::GameObject* made = eng::Objects::Instantiate(resources->boosterVFX);
        if (!made) continue;
        made->SetActive(false);
        made->transform()->SetParent(anchor->transform(), true);
        *spare = made;
    }
}

void BoosterEffects::ActivateBoosters() {
    if (shouldDestroy) return;
    ++activations_;
    const GameResources* resources = GameResources::Instance();
    const kit::ObjectTemplate* effect = resources ? &resources->boosterVFX : nullptr;
    // Each leg is checked on its own, so a repeated call fills only an empty side, though it still
    // counts as an activation and requests the loop sound again.
    if (!leftBooster) leftBooster = SpawnOn(effect, leftLeg.Get(), spareLeft_);
    if (!rightBooster) rightBooster = SpawnOn(effect, rightLeg.Get(), spareRight_);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySfxLoop(SoundContext::HeroVexmoor, SoundType::Foot_Fly);
}

void BoosterEffects::DeactivateBoosters() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopLoopedSfx();
    shouldDestroy = true;
    if (leftBooster && rightBooster) {
        leftBooster->SetActive(false);
        rightBooster->SetActive(false);
        // The spares take the handles before the active ones are cleared; otherwise the hidden
        // copies would be lost and the next activation would instantiate new ones.
        spareLeft_ = leftBooster;
        spareRight_ = rightBooster;
        leftBooster = {};
        rightBooster = {};
    }
    eng::Tweens::DelayedCall(kLockout, [this] { shouldDestroy = false; }).SetTarget(this);
}

}  // namespace game
