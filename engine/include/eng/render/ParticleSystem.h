#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eng/math/Color.h"
#include "eng/scene/Component.h"

namespace eng {

/// One play, stop or clear of a particle system.
struct ParticleRecord {
    int64_t frame = 0;
    /// "play", "stop" or "clear".
    std::string op;
};

/// A particle effect, as state: playing or not, its start colour, and every play and stop traced as kind
/// "particles" with "op" and "object" (and kept in `History` where the world's settings ask for it,
/// `WorldSettings::recordHistory`, on in tests). A system that does not loop stops by itself
/// `duration` seconds after it was played (scaled time unless `useUnscaledTime`). Systems on inactive objects
/// do not play; hiding one stops it.
class ParticleSystem : public Component {
public:
    ParticleSystem();

    Color startColor = Color::White();
    float duration = 5.0f;
    bool loop = true;
    /// Plays as soon as it is enabled.
    bool playOnAwake = false;
    bool useUnscaledTime = false;

    /// Starts emitting, restarting when playing; with `withChildren`, the active systems below it too.
    void Play(bool withChildren = true);
    /// Stops emitting; recorded only when it was playing.
    void Stop(bool withChildren = true);
    /// Removes the particles already out (recorded).
    void Clear(bool withChildren = true);
    /// Played, and neither stopped nor (without a loop) past its duration.
    bool isPlaying() const;
    /// Not playing.
    bool isStopped() const { return !isPlaying(); }
    /// Plays so far.
    int PlayCount() const { return plays_; }
    /// Plays, stops and clears, oldest first (none unless the world keeps records).
    const std::vector<ParticleRecord>& History() const { return history_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class F>
    void EachSystem(bool withChildren, F&& f);
    void Record(const char* op);
    double Now() const;

    bool playing_ = false;
    double startedAt_ = 0.0;
    int plays_ = 0;
    bool keepHistory_ = false;
    std::vector<ParticleRecord> history_;
};

}  // namespace eng
