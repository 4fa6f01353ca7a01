#pragma once

#include <memory>
#include <string_view>

#include "eng/anim/AnimatorController.h"
#include "eng/scene/Scene.h"
#include "kit/TemplateRegistry.h"

namespace game {
class Cameras;
class Player;
}  // namespace game

namespace scenes {

/// The runner's animation controller: every parameter the animation facade sets, so that each is valid.
std::shared_ptr<const eng::AnimatorController> RunnerAnimatorController();

/// Builds the runner of the game scene: the object "Player" (tagged "Player") with its body, input, motion,
/// animation facade, effects, feedbacks, hero assembly, base models and the fourteen hero and six bonus models,
/// plus the scene's drag input.
game::Player* BuildRunner(eng::Scene& scene);

/// Builds the camera rig (`Cameras`: the world camera with its blender and every camera object, all hidden but
/// the run's, following `player`) and the scene light.
game::Cameras* BuildCameraRig(eng::Scene& scene, game::Player* player);

/// The footprint decal `GroundCracks` leaves under each step.
inline constexpr std::string_view kFootprintTemplate = "Footprint";

/// Registers the effect templates "BoosterVFX", "TrailVFX" and "ReleaseDragVFX", the footprint decal, and
/// "CharactersFull/<Hero>" (a full-hero model with its animator) for every hero whose "HeroData" record
/// asks to be replaced by a whole model when complete.
void RegisterRunnerTemplates();

}  // namespace scenes
