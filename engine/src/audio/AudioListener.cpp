/*
 * Keeps the listener's volume in a service of the current world, starting at 1 and clamped to 0..1
 * when set.
 */
#include "eng/audio/AudioListener.h"

#include "eng/World.h"

namespace eng {

namespace {

struct ListenerState {
    float volume = 1.0f;
};

ListenerState& Listener() { return World::Current().Service<ListenerState>(); }

}  // namespace

float AudioListener::volume() { return Listener().volume; }

void AudioListener::SetVolume(float volume) { Listener().volume = Mathf::Clamp01(volume); }

}  // namespace eng
