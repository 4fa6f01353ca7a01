#pragma once

#include <string>
#include <vector>

#include "eng/audio/AudioClip.h"
#include "eng/scene/Component.h"
#include "eng/trace/Trace.h"

namespace eng {

/// One sound a source started, as the headless audio keeps it.
struct AudioPlay {
    AudioClip clip;
    bool oneShot = false;
    /// What a listener hears: source volume x one-shot scale x listener volume.
    float volume = 1.0f;
    float pitch = 1.0f;
};

/// A sound emitter on an object. Headless: nothing is heard, but the latest starts are kept (`Plays`) and every
/// start is traced as kind "sound" with "op" ("play", "oneshot" or "stop"), "source" (the object's name), "clip",
/// "volume" (heard) and "pitch", plus the caller's `note` fields. A source that is not active and enabled plays
/// nothing. Sound runs in unscaled time: a clip started by `Play` plays its length divided by the pitch (for ever when
/// it loops or the pitch is 0).
class AudioSource : public Component {
public:
    /// Starts kept by `Plays`.
    static constexpr size_t kPlaysKept = 16;

    AudioSource();

    AudioClip clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;

    /// Starts `clip` from its beginning, replacing what the source played. Nothing without a clip.
    void Play(TraceRecorder::Record note = {});
    /// Stops `clip`; traced only when it was playing.
    void Stop();
    /// Plays `oneShotClip` once over whatever the source plays, at `volume` x `volumeScale`; `isPlaying` and
    /// `clip` are left as they are. Nothing for an empty clip.
    void PlayOneShot(const AudioClip& oneShotClip, float volumeScale = 1.0f, TraceRecorder::Record note = {});
    /// Whether `Play` started the clip and it has neither ended nor been stopped since.
    bool isPlaying() const;
    /// The latest sounds this source started (up to `kPlaysKept`), oldest first; a copy, for tests.
    std::vector<AudioPlay> Plays() const;
    /// Sounds this source started so far.
    size_t PlayCount() const { return playCount_; }

protected:
    void OnDisable() override;

private:
    void Record(const AudioClip& played, bool oneShot, float scale, TraceRecorder::Record note);

    bool playing_ = false;
    double startedAt_ = 0.0;
    float playLength_ = 0.0f;  // unscaled seconds, or infinity
    // A ring of the latest starts; each slot's clip name keeps its room, so a start copies the name in place.
    std::vector<AudioPlay> plays_;
    size_t playCount_ = 0;
};

}  // namespace eng
