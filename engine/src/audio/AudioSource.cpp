/*
 * Tracks whether one source is playing and keeps a ring of its latest starts. Play() and
 * PlayOneShot() both pass through Record(), which works out the volume, fills the next slot and,
 * when tracing is on, emits a "sound" event. One-shots leave the state that isPlaying() and Stop()
 * read untouched.
 */
#include "eng/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "eng/World.h"
#include "eng/audio/AudioListener.h"

namespace eng {

namespace {
// Room for a clip name in each kept start.
constexpr size_t kClipNameRoom = 48;
}  // namespace

AudioSource::AudioSource() {
    plays_.resize(kPlaysKept);
    for (AudioPlay& p : plays_) p.clip.name.reserve(kClipNameRoom);
}

std::vector<AudioPlay> AudioSource::Plays() const {
    std::vector<AudioPlay> latest;
    const size_t kept = std::min(playCount_, kPlaysKept);
    // Oldest first: were kPlaysKept 4, after 10 plays i runs from 6 to 9 and reads slots 2, 3, 0,
    // 1.
    for (size_t i = playCount_ - kept; i < playCount_; ++i) latest.push_back(plays_[i % kPlaysKept]);
    return latest;
}

void AudioSource::Play(TraceRecorder::Record note) {
    if (!clip || !isActiveAndEnabled()) return;
    playing_ = true;
    startedAt_ = Time::UnscaledTime();
    const float speed = std::fabs(pitch);
    // A 3 s clip at pitch 1.5, or -1.5, lasts 2 s; a loop or a pitch near zero never ends by
    // itself, which also avoids dividing by zero.
    playLength_ = loop || speed < 1e-6f ? std::numeric_limits<float>::infinity() : clip.Length() / speed;
    Record(clip, false, 1.0f, std::move(note));
}

bool AudioSource::isPlaying() const {
    // The small tolerance lets a clip end on the frame that reaches its end despite rounding.
    return playing_ && Time::UnscaledTime() < startedAt_ + static_cast<double>(playLength_) - 1e-9;
}

void AudioSource::Stop() {
    if (!isPlaying()) {
        playing_ = false;
        return;
    }
    playing_ = false;
    if (Trace::Enabled()) Trace::Emit("sound", {{"op", "stop"}, {"source", gameObject()->name()}, {"clip", clip.name}});
}

void AudioSource::PlayOneShot(const AudioClip& oneShotClip, float volumeScale, TraceRecorder::Record note) {
    if (!oneShotClip || !isActiveAndEnabled()) return;
    Record(oneShotClip, true, volumeScale, std::move(note));
}

// A disabled source falls silent, as a phone's would.
void AudioSource::OnDisable() { playing_ = false; }

void AudioSource::Record(const AudioClip& played, bool oneShot, float scale, TraceRecorder::Record note) {
    const float heard = volume * scale * AudioListener::volume();
    AudioPlay& kept = plays_[playCount_++ % kPlaysKept];
    // assign() reuses the slot's reserved room, so a short name needs no allocation.
    kept.clip.name.assign(played.name);
    kept.clip.length = played.length;
    kept.oneShot = oneShot;
    kept.volume = heard;
    kept.pitch = pitch;
    if (!Trace::Enabled()) return;
    TraceRecorder::Record fields{{"op", oneShot ? "oneshot" : "play"},
                                 {"source", gameObject()->name()},
                                 {"clip", played.name},
                                 {"volume", heard},
                                 {"pitch", pitch}};
    if (note.is_object())
        for (auto& [key, value] : note.items()) fields[key] = value;
    Trace::Emit("sound", std::move(fields));
}

}  // namespace eng
