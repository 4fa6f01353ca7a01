/*
 * Hooks a toggle's change event while the component is enabled and answers each change with a
 * haptic and a one-shot clip.
 */
#include "game/screens/ToggleSFX.h"

#include "eng/scene/GameObject.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundResources.h"

namespace game {

void ToggleSFX::OnEnable() {
    eng::ui::Toggle* control = toggle.Get();
    if (!control) control = gameObject()->GetComponent<eng::ui::Toggle>();
    if (!control) return;
    // The control actually hooked is remembered, so `OnDisable` unhooks that same one even if
    // `toggle` was reassigned meanwhile.
    listening_ = control;
    control->onValueChanged.Add<&ToggleSFX::OnValueChanged>(this);
}

void ToggleSFX::OnDisable() {
    if (eng::ui::Toggle* control = listening_.Get()) control->onValueChanged.Remove<&ToggleSFX::OnValueChanged>(this);
    listening_.Reset();
}

void ToggleSFX::OnValueChanged(bool) {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    const SoundResources* sounds = SoundResources::Instance();
    SoundManager* player = SoundManager::Instance();
    // The haptic does not depend on the sound services; the clip needs both of them.
    if (sounds && player) player->PlaySFXOneShot(sounds->GetClip(soundContext, soundType));
}

}  // namespace game
