#pragma once

#include "core/SceneSingleton.h"
#include "eng/trace/Trace.h"

namespace game {

using HapticType = eng::HapticPreset;

/// Feedback through the haptics service, silent while the player has turned haptics off.
class HapticManager : public SceneSingleton<HapticManager> {
public:
    void TriggerHaptic(HapticType hapticType);

    bool hapticOn = true;
};

}  // namespace game
