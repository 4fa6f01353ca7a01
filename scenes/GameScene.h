#pragma once

#include "eng/scene/Scene.h"

namespace scenes {

/// The game scene: one object per manager and screen, wired together.
void BuildGameScene(eng::Scene& scene);
/// The same scene set up for the level editor (its scene is named "LevelEditor").
void BuildLevelEditorScene(eng::Scene& scene);

}  // namespace scenes
