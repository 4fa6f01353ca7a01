#pragma once

#include "eng/scene/Scene.h"

namespace scenes {

/// The game scene's small meta helpers: the time-spent analytics over the phase machine and the level sequence,
/// the debug console (hidden, its end-of-day button and log list), and the placeholder components the scene carries.
/// Built after the managers, whose objects they point to.
void BuildMetaHelpers(eng::Scene& scene, eng::Transform* canvas);

}  // namespace scenes
