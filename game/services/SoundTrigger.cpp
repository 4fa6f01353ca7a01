/*
 * Starts a sound when a matching object enters the trigger, preparing the source and clip on the
 * first such contact. Contacts that fail the layer or tag test return before that, so they cause
 * no lookup.
 */
#include "game/services/SoundTrigger.h"

#include "game/kit/Extensions.h"
#include "game/services/SoundResources.h"

namespace game {

void SoundTrigger::Init() {
    // Set whatever the lookups below find, so later contacts do not repeat them.
    initialized_ = true;
    if (!SoundSource) SoundSource = gameObject()->GetComponentInChildren<eng::AudioSource>(true);
    if (const SoundResources* table = SoundResources::Instance()) clip = table->GetClip(SoundContext, SoundType);
    if (eng::AudioSource* source = SoundSource.Get()) source->clip = clip;
}

void SoundTrigger::OnTriggerEnter(eng::Collider* other) {
    if (!other) return;
    const eng::GameObject* object = other->gameObject();
    if (!Extensions::HasLayer(SensorMask, object->layer()) || (!Tag.empty() && !object->CompareTag(Tag))) return;
    // Nothing in the game calls Init, so the first contact prepares the source rather than finding none.
    if (!initialized_) Init();
    TogglePlay(true);
}

// Contacts only ever pass true; stopping is left to outside callers.
void SoundTrigger::TogglePlay(bool play) {
    eng::AudioSource* source = SoundSource.Get();
    if (!source) return;
    if (play)
        source->Play();
    else
        source->Stop();
}

}  // namespace game
