/*
 * Turns a sound request into one trace record, with both enums written as their names.
 */
#include "core/SoundManager.h"

#include "eng/trace/Trace.h"

namespace game {

void SoundManager::Init() {}

void SoundManager::PlaySfxOneShot(SoundContext soundContext, SoundType soundType) {
    eng::Trace::Emit("sound", {{"context", SoundContextName(soundContext)}, {"type", SoundTypeName(soundType)}});
}

}  // namespace game
