/*
 * Resolves (context, type) pairs to clips through the sound table and starts them on one of five
 * audio sources. One-shots and effect loops check the switch first, while ambience loops ignore it
 * and are muted by the listener volume. SetSfxOn is the one place that changes the switch, which
 * keeps the field, the listener and the saved value in step. Sources are fetched and tested at
 * each use, so an unset one only means that its sound is not played.
 */
#include "game/services/SoundManager.h"

#include "eng/prefs/Prefs.h"
#include "game/services/ABManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/SoundResources.h"

namespace game {

namespace {

// Returns a reference to avoid copying a clip at every sound. The static empty clip gives it
// something lasting to refer to when there is no table; callers test the result before playing.
const eng::AudioClip& Lookup(SoundContext soundContext, SoundType soundType) {
    static const eng::AudioClip none;
    const SoundResources* table = SoundResources::Instance();
    return table ? table->GetClip(soundContext, soundType) : none;
}

// Built only for a trace that is written: a record costs allocations at every sound.
eng::TraceRecorder::Record Note(SoundContext soundContext, SoundType soundType) {
    if (!eng::Trace::Enabled()) return {};
    return {{"context", SoundContextName(soundContext)}, {"type", SoundTypeName(soundType)}};
}

void TrackSoundOnOff(bool on) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackSoundOnOff(on);
}

}  // namespace

void SoundManager::Init() {
    // Only a stored 1 means on; a first start has no key and starts with sound.
    const bool on = !eng::Prefs::HasKey(kSoundSwitchKey) || eng::Prefs::GetInt(kSoundSwitchKey) == 1;
    // Also writes the key, so after a first start the preference exists with the value 1.
    SetSfxOn(on);
    TrackSoundOnOff(on);
    const ABManager* ab = ABManager::Instance();
    // Volumes are changed only for a new set that is on; otherwise, or without an ABManager, the
    // sources keep the volumes they came with.
    if (ab && ab->NewSfx()) {
        if (eng::AudioSource* source = sfxOneShotSource.Get()) source->volume = 0.6f;
        if (eng::AudioSource* source = bodyPartColSource.Get()) source->volume = 0.2f;
    }
    if (ab && ab->NewMusic())
        if (eng::AudioSource* source = ambienceLoopSource.Get()) source->volume = 0.2f;
}

void SoundManager::SetSfxOn(bool on) {
    // Compared before the field is overwritten, so setting the same value again is not tracked,
    // though volume and preference are still written.
    const bool changed = on != sfxOn_;
    sfxOn_ = on;
    // Sounds already playing are muted, not stopped: a running loop can be heard again once the
    // volume returns to 1.
    eng::AudioListener::SetVolume(on ? 1.0f : 0.0f);
    eng::Prefs::SetInt(kSoundSwitchKey, on ? 1 : 0);
    if (changed) TrackSoundOnOff(on);
}

void SoundManager::PlaySfxOneShot(SoundContext soundContext, SoundType soundType) {
    OneShot(sfxOneShotSource, soundContext, soundType);
}

void SoundManager::PlaySFXOneShot(const eng::AudioClip& clip) {
    if (!sfxOn_ || !clip) return;
    if (eng::AudioSource* source = sfxOneShotSource.Get()) source->PlayOneShot(clip);
}

void SoundManager::PlaySfxLoop(SoundContext soundContext, SoundType soundType) {
    // Tested before the lookup, so with the switch off a pair missing from the table logs no
    // warning.
    if (!sfxOn_) return;
    const eng::AudioClip& clip = Lookup(soundContext, soundType);
    if (!clip) return;
    Loop(sfxLoopSource.Get(), clip, Note(soundContext, soundType));
}

void SoundManager::PlaySfxLoop(const eng::AudioClip& clip) {
    if (!sfxOn_ || !clip) return;
    Loop(sfxLoopSource.Get(), clip);
}

void SoundManager::StopLoopedSfx() { StopLoop(sfxLoopSource.Get()); }

void SoundManager::PlayAmbienceLoop(SoundContext soundContext, SoundType soundType) {
    // The switch is deliberately not consulted here, unlike in PlaySfxLoop; a missing clip leaves
    // the current ambience running.
    const eng::AudioClip& clip = Lookup(soundContext, soundType);
    if (!clip) return;
    Loop(ambienceLoopSource.Get(), clip, Note(soundContext, soundType));
}

void SoundManager::PlayAmbienceLoop(const eng::AudioClip& clip) {
    if (!clip) return;
    Loop(ambienceLoopSource.Get(), clip);
}

void SoundManager::StopLoopedAmbience() { StopLoop(ambienceLoopSource.Get()); }

void SoundManager::PlayBodyPartSfx(SoundContext soundContext, SoundType soundType) {
    OneShot(bodyPartColSource, soundContext, soundType);
}

void SoundManager::SetBodyPartSfxPitch(float pitch) {
    // The pitch stays on the source, so it applies to later body-part sounds until it is set
    // again.
    if (eng::AudioSource* source = bodyPartColSource.Get()) source->pitch = pitch;
}

void SoundManager::PlayTapSfx(SoundContext soundContext, SoundType soundType) {
    OneShot(tapSource, soundContext, soundType);
}

void SoundManager::SetTapSfxPitch(float pitch) {
    if (eng::AudioSource* source = tapSource.Get()) source->pitch = pitch;
}

void SoundManager::OneShot(const eng::Handle<eng::AudioSource>& source, SoundContext soundContext,
                           SoundType soundType) {
    if (!sfxOn_) return;
    const eng::AudioClip& clip = Lookup(soundContext, soundType);
    if (!clip) return;
    if (eng::AudioSource* s = source.Get()) s->PlayOneShot(clip, 1.0f, Note(soundContext, soundType));
}

void SoundManager::Loop(eng::AudioSource* source, const eng::AudioClip& clip, eng::TraceRecorder::Record note) {
    if (!source) return;
    // The clip must be in place before Play, which takes no clip of its own. Whatever the source
    // held before is replaced.
    source->clip = clip;
    source->Play(std::move(note));
}

void SoundManager::StopLoop(eng::AudioSource* source) {
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    // Cleared even when the source was not playing, so no old clip stays behind on it.
    source->clip = {};
}

}  // namespace game
