/*
 * Takes a pickup from hidden to armed to collected. `Init` arms it with a letter and a callback;
 * the first accepted contact disarms it, reports the letter and starts the delayed removal. The
 * collider's enabled flag marks a pickup as still collectable, so `Init` and `OnTriggerEnter` must
 * both keep it up to date.
 */
#include "game/meta/LetterCollectable.h"

#include <string>
#include <utility>

#include "eng/core/Log.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Transform.h"

namespace game {

void LetterCollectable::OnCreate() {
    if (!isInitialized) gameObject()->SetActive(false);
}

void LetterCollectable::Init(char letter, std::function<void(char)> onCollected) {
    // Set before the activation, so that an `OnCreate` run by it does not hide the pickup again.
    isInitialized = true;
    gameObject()->SetActive(true);
    Letter = letter;
    onLetterCollected_ = std::move(onCollected);
    const SerializableCharacterMesh* found = nullptr;
    for (const SerializableCharacterMesh& entry : meshes)
        if (entry.Character == letter) {
            found = &entry;
            break;
        }
    // Without a matching entry the old mesh stays, and the pickup can still be collected.
    if (!found)
        eng::Debug::LogError(std::string("WORD HUNT ERROR: missing mesh for letter ") + letter);
    else if (eng::MeshFilter* filter = meshFilter.Get())
        filter->sharedMesh = found->Mesh;
    if (eng::GameObject* vfx = collectVFX.Get()) vfx->SetActive(false);
    // A pickup given a letter again (its level built anew) can be collected again.
    if (eng::Collider* c = collider.Get()) c->SetEnabled(true);
    for (const eng::Handle<eng::GameObject>& object : disableImmediatelyOnCollect)
        if (eng::GameObject* o = object.Get()) o->SetActive(true);
}

void LetterCollectable::Hide() { gameObject()->SetActive(false); }

int LetterCollectable::SiblingIndex() const { return transform()->GetSiblingIndex(); }

void LetterCollectable::OnTriggerEnter(eng::Collider* other) {
    if (!other || !triggerLayer.Contains(other->gameObject()->layer())) return;
    eng::Collider* own = collider.Get();
    // A disabled collider means already collected, so further contacts during the removal delay
    // report nothing.
    if (own && !own->enabled()) return;
    if (eng::GameObject* vfx = collectVFX.Get()) vfx->SetActive(true);
    if (own) own->SetEnabled(false);
    for (const eng::Handle<eng::GameObject>& object : disableImmediatelyOnCollect)
        if (eng::GameObject* o = object.Get()) o->SetActive(false);
    // Runs after the collider is off, so the letter counts as taken before the listener acts.
    if (onLetterCollected_) onLetterCollected_(Letter);
    if (onCollectedStrategy == OnCollectedStrategies::DestroySelf)
        eng::Objects::Destroy(gameObject(), collectStrategyDelay);
    else
        StartRoutine(CollectedLater());
}

eng::Coroutine LetterCollectable::CollectedLater() {
    co_yield eng::WaitForSeconds{collectStrategyDelay};
    gameObject()->SetActive(false);
}

}  // namespace game
