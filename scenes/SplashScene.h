#pragma once

#include "eng/scene/Scene.h"

namespace scenes {

/// The splash: the loader and its label.
void BuildSplashScene(eng::Scene& scene);

}  // namespace scenes
