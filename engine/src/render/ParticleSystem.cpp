/*
 * Tracks whether an effect is playing from a flag and a start time; no particles are simulated
 * here. Play, Stop and Clear hand their step to EachSystem, which runs it on this system alone or
 * on those found through its object's children. No update ends a finished effect: isPlaying
 * compares the clock on each call.
 */
#include "eng/render/ParticleSystem.h"

#include "eng/World.h"
#include "eng/trace/Trace.h"

namespace eng {

// A kept record starts with room for a typical run's plays, so a play in a frame allocates nothing.
ParticleSystem::ParticleSystem() : keepHistory_(World::Current().Settings().recordHistory) {
    if (keepHistory_) history_.reserve(32);
}

double ParticleSystem::Now() const { return useUnscaledTime ? Time::UnscaledTime() : Time::TimeSinceStart(); }

void ParticleSystem::Record(const char* op) {
    if (keepHistory_) history_.push_back(ParticleRecord{Time::FrameCount(), op});
    if (Trace::Enabled()) Trace::Emit("particles", {{"op", op}, {"object", name()}});
}

template <class F>
void ParticleSystem::EachSystem(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>()) f(*system);
}

void ParticleSystem::Play(bool withChildren) {
    EachSystem(withChildren, [](ParticleSystem& s) {
        if (!s.isActiveAndEnabled()) return;
        s.playing_ = true;
        // Playing again while still playing restarts the full duration and counts as another play.
        s.startedAt_ = s.Now();
        ++s.plays_;
        s.Record("play");
    });
}

void ParticleSystem::Stop(bool withChildren) {
    EachSystem(withChildren, [](ParticleSystem& s) {
        // Asked before the flag drops, so an effect that already ran out records no stop.
        const bool was = s.isPlaying();
        s.playing_ = false;
        if (was) s.Record("stop");
    });
}

void ParticleSystem::Clear(bool withChildren) {
    EachSystem(withChildren, [](ParticleSystem& s) { s.Record("clear"); });
}

// Started at 10 with duration 2, a non-looping effect ends at 12; the 1e-9 absorbs rounding just
// below that. The flag stays true afterwards.
bool ParticleSystem::isPlaying() const { return playing_ && (loop || Now() < startedAt_ + duration - 1e-9); }

void ParticleSystem::OnEnable() {
    // A child with playOnAwake starts from its own OnEnable; including children here could restart
    // it and count it twice.
    if (playOnAwake) Play(false);
}

// Hiding an effect ends it, as an inactive object draws nothing.
void ParticleSystem::OnDisable() { playing_ = false; }

}  // namespace eng
