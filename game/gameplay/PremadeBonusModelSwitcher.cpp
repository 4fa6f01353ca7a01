/*
 * Shows one premade model per call and hides the rest, wrapping round at the end of the list.
 */
#include "game/gameplay/PremadeBonusModelSwitcher.h"

#include "eng/core/Log.h"

namespace game {

void PremadeBonusModelSwitcher::SwitchModel() {
    if (premadeModels.empty()) {
        eng::Debug::LogWarning(name() + ": no premade models to switch to");
        return;
    }
    const int count = static_cast<int>(premadeModels.size());
    // An index left behind by a shorter list starts the rotation over.
    if (currentModelActive < 0 || currentModelActive >= count) currentModelActive = 0;
    if (eng::GameObject* shown = premadeModels[static_cast<size_t>(currentModelActive)].Get()) shown->SetActive(true);
    for (int i = 0; i < count; ++i)
        if (i != currentModelActive)
            if (eng::GameObject* other = premadeModels[static_cast<size_t>(i)].Get()) other->SetActive(false);
    // With three models, index 2 is followed by 0. After a call the index therefore names the
    // model to show next, not the one in view.
    currentModelActive = (currentModelActive + 1) % count;
}

}  // namespace game
