#pragma once

// The headless audio: clips, sources and the listener.
#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioListener.h"
#include "eng/audio/AudioSource.h"
