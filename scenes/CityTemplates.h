#pragma once

#include "eng/scene/Scene.h"

namespace scenes {

/// The city builder's world (the avatar, the four buildings, the villains), its screen overlay, the in-level
/// counter of freed characters and the proposal's control, wired to the scene's `CityBuilderManager`. Built after
/// the managers and the screens.
void BuildCity(eng::Scene& scene, eng::Transform* canvas);

/// Registers "WallPnj": a character held across the road (a trigger as wide as the track), freed by the runner.
void RegisterCityTemplates();

}  // namespace scenes
