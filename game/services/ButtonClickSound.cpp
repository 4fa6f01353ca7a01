/*
 * Ties a click handler to the button's event from enable to disable, and looks up the clip table
 * and the player afresh at each click.
 */
#include "game/services/ButtonClickSound.h"

#include "eng/ui/Widgets.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundResources.h"

namespace game {

void ButtonClickSound::OnEnable() {
    if (auto* button = GetComponent<eng::ui::Button>()) button->onClick.Add<&ButtonClickSound::OnClick>(this);
}

void ButtonClickSound::OnDisable() {
    if (auto* button = GetComponent<eng::ui::Button>()) button->onClick.Remove<&ButtonClickSound::OnClick>(this);
}

void ButtonClickSound::OnClick() {
    const SoundResources* table = SoundResources::Instance();
    SoundManager* sound = SoundManager::Instance();
    // A scene without the clip table or the sound manager leaves the click silent.
    if (!table || !sound) return;
    sound->PlaySFXOneShot(table->GetClip(SoundContext, SoundType));
}

}  // namespace game
