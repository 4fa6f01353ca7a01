/*
 * Enabling looks the button up and adds PlayHaptic to its click event. Disabling takes the same
 * handler off the stored button, so enabling again does not leave two pulses per click.
 */
#include "game/screens/HapticFeedbackOnClick.h"

#include "eng/ui/Widgets.h"
#include "game/services/HapticManager.h"

namespace game {

void HapticFeedbackOnClick::OnEnable() {
    button = GetComponent<eng::ui::Button>();
    if (eng::ui::Button* b = button.Get()) b->onClick.Add<&HapticFeedbackOnClick::PlayHaptic>(this);
}

void HapticFeedbackOnClick::OnDisable() {
    if (eng::ui::Button* b = button.Get()) b->onClick.Remove<&HapticFeedbackOnClick::PlayHaptic>(this);
}

void HapticFeedbackOnClick::PlayHaptic() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
}

}  // namespace game
