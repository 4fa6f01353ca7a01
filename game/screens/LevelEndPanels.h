#pragma once

#include "eng/scene/GameObject.h"

namespace game::level_end_panels {

/// Shows or hides a panel of the level-end screens; a change is traced (kind "panel": the object's name and
/// `show` or `hide`), so a run's trace tells which offer a player was shown.
void Show(const eng::Handle<eng::GameObject>& panel, bool shown);

/// Whether the panel is shown in the scene.
bool Shown(const eng::Handle<eng::GameObject>& panel);

}  // namespace game::level_end_panels
