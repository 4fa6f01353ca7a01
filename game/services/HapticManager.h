#pragma once

#include "eng/trace/Trace.h"
#include "kit/SceneSingleton.h"

namespace game {

using HapticType = eng::HapticPreset;

/// The game's feedback kinds as the haptics service's preset patterns, silent while the player has turned haptics
/// off.
class HapticManager : public kit::SceneSingleton<HapticManager> {
public:
    /// Plays `hapticType` when `hapticOn`; every other trigger ends here.
    void TriggerHaptic(HapticType hapticType);
    /// A screen button was pressed: Selection.
    void TriggerButtonClicked() { TriggerHaptic(HapticType::Selection); }
    void TriggerSuccess() { TriggerHaptic(HapticType::Success); }
    void TriggerFailure() { TriggerHaptic(HapticType::Failure); }
    /// A good pickup or hit: LightImpact.
    void TriggerGoodFeedback() { TriggerHaptic(HapticType::LightImpact); }
    /// A wrong body part or a push back: MediumImpact.
    void TriggerBadFeedback() { TriggerHaptic(HapticType::MediumImpact); }
    /// A gem or key picked up: Selection.
    void TriggerCollectableCollected() { TriggerHaptic(HapticType::Selection); }
    /// A landing or the finish's impact: HeavyImpact.
    void TriggerLandFeedback() { TriggerHaptic(HapticType::HeavyImpact); }
    /// A footprint: Selection.
    void TriggerFootstepFeedback() { TriggerHaptic(HapticType::Selection); }

    /// The player's haptics setting (saved as "haptic", 1 = on).
    bool hapticOn = true;
};

}  // namespace game
