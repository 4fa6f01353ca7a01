#pragma once

#include "eng/audio/Audio.h"
#include "game/services/SoundContext.h"
#include "game/services/SoundType.h"
#include "kit/SceneSingleton.h"

namespace game {

/// Plays the game's sounds, addressed by (context, type) through the sound table, on five sources, and holds the
/// player's sound switch (saved as "SoundsEnabledOrNot"). With the switch off only the ambience still starts,
/// silenced by the listener volume, so it is heard as soon as the switch is on again.
class SoundManager : public kit::SceneSingleton<SoundManager> {
public:
    static constexpr const char* kSoundSwitchKey = "SoundsEnabledOrNot";

    /// Reads the saved switch and sets the volumes of the new sound sets; once at start-up.
    void Init();

    bool SfxOn() const { return sfxOn_; }
    /// Sets the switch and the listener volume (1 or 0) and writes "SoundsEnabledOrNot" (flushed by the next save).
    void SetSfxOn(bool on);

    /// The common way to play a sound: once, on `sfxOneShotSource`.
    void PlaySfxOneShot(game::SoundContext soundContext, game::SoundType soundType);
    /// The same for a clip already looked up.
    void PlaySFXOneShot(const eng::AudioClip& clip);
    /// Replaces the clip of `sfxLoopSource` and plays it.
    void PlaySfxLoop(game::SoundContext soundContext, game::SoundType soundType);
    void PlaySfxLoop(const eng::AudioClip& clip);
    /// Stops the looped sound when it plays and clears its clip.
    void StopLoopedSfx();
    /// Replaces the clip of `ambienceLoopSource` and plays it, whatever the switch.
    void PlayAmbienceLoop(game::SoundContext soundContext, game::SoundType soundType);
    void PlayAmbienceLoop(const eng::AudioClip& clip);
    void StopLoopedAmbience();
    /// Body-part pickups: once, on `bodyPartColSource`.
    void PlayBodyPartSfx(game::SoundContext soundContext, game::SoundType soundType);
    void SetBodyPartSfxPitch(float pitch);
    /// Taps of the finish charge: once, on `tapSource`.
    void PlayTapSfx(game::SoundContext soundContext, game::SoundType soundType);
    void SetTapSfxPitch(float pitch);

    eng::Handle<eng::AudioSource> sfxOneShotSource;
    eng::Handle<eng::AudioSource> sfxLoopSource;
    eng::Handle<eng::AudioSource> ambienceLoopSource;
    eng::Handle<eng::AudioSource> bodyPartColSource;
    eng::Handle<eng::AudioSource> tapSource;

private:
    void OneShot(const eng::Handle<eng::AudioSource>& source, game::SoundContext soundContext,
                 game::SoundType soundType);
    static void Loop(eng::AudioSource* source, const eng::AudioClip& clip, eng::TraceRecorder::Record note = {});
    static void StopLoop(eng::AudioSource* source);

    bool sfxOn_ = true;
};

}  // namespace game
