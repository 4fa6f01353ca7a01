/*
 * Filters the sound table down to one context and type, then plays a random entry of that set per
 * step. Init must run before PlayFootstep has anything to draw from, and again whenever the gait
 * changes.
 */
#include "game/gameplay/FootstepPlayer.h"

#include "eng/core/Random.h"
#include "eng/trace/Trace.h"
#include "game/services/ABManager.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundResources.h"

namespace game {

namespace {

bool NewSfx() {
    const ABManager* ab = ABManager::Instance();
    return ab && ab->NewSfx();
}

}  // namespace

void FootstepPlayer::Init(SoundContext context, SoundType type) {
    soundContext = context;
    soundType = type;
    // Cleared before the table is looked up, so without a table the old gait's entries do not
    // linger.
    soundDatas.clear();
    if (const SoundResources* table = SoundResources::Instance())
        for (const SoundData& entry : table->Sounds)
            if (entry.SoundContext == context && entry.SoundType == type) soundDatas.push_back(&entry);
    if (NewSfx())
        if (eng::AudioSource* source = SoundSource.Get()) source->volume = 0.2f;
}

void FootstepPlayer::PlayFootstep() {
    // Counts steps, not sounds: it rises even when the set is empty or sound is off.
    ++footstepsPlayed;
    if (soundDatas.empty()) return;
    const SoundData& entry =
        *soundDatas[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(soundDatas.size())))];
    const eng::AudioClip& clip = NewSfx() && entry.NewClip ? entry.NewClip : entry.Clip;
    eng::AudioSource* source = SoundSource.Get();
    // The player's sound switch, as for every other sound of the game.
    const SoundManager* sound = SoundManager::Instance();
    if (!source || !clip || (sound && !sound->SfxOn())) return;
    eng::TraceRecorder::Record note;
    // The note is filled only while tracing, sparing ordinary steps the work.
    if (eng::Trace::Enabled()) note = {{"context", SoundContextName(soundContext)}, {"type", SoundTypeName(soundType)}};
    source->PlayOneShot(clip, 1.0f, std::move(note));
}

}  // namespace game
