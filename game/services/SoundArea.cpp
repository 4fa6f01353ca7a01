/*
 * Turns trigger contacts into play and stop calls on one audio source, whose clip is looked up
 * once at start. Enter and exit go through the same layer and tag filter, so an object that cannot
 * start the sound cannot stop it either.
 */
#include "game/services/SoundArea.h"

#include "game/kit/Extensions.h"
#include "game/services/SoundResources.h"

namespace game {

namespace {

bool Senses(const eng::LayerMask& mask, const std::string& tag, const eng::Collider* other) {
    if (!other) return false;
    const eng::GameObject* object = other->gameObject();
    // An empty Tag skips the tag comparison and leaves the layer alone to decide.
    return Extensions::HasLayer(mask, object->layer()) && (tag.empty() || object->CompareTag(tag));
}

}  // namespace

void SoundArea::OnStart() {
    if (!SoundSource) SoundSource = gameObject()->GetComponentInChildren<eng::AudioSource>(true);
    // Without a sound table, the clip already set on the component is kept and handed to the
    // source.
    if (const SoundResources* table = SoundResources::Instance()) clip = table->GetClip(SoundContext, SoundType);
    if (eng::AudioSource* source = SoundSource.Get()) source->clip = clip;
}

void SoundArea::OnTriggerEnter(eng::Collider* other) {
    if (Senses(SensorMask, Tag, other)) TogglePlay(true);
}

void SoundArea::OnTriggerExit(eng::Collider* other) {
    if (Senses(SensorMask, Tag, other)) TogglePlay(false);
}

void SoundArea::OnDisable() { TogglePlay(false); }

void SoundArea::TogglePlay(bool play) {
    if (!gameObject()->activeInHierarchy()) return;
    eng::AudioSource* source = SoundSource.Get();
    if (!source) return;
    if (play)
        source->Play();
    else
        source->Stop();
}

void SoundArea::DirectPlay() {
    if (!gameObject()->activeInHierarchy()) return;
    if (eng::AudioSource* source = SoundSource.Get()) source->Play();
}

}  // namespace game
