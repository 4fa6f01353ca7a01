#pragma once

namespace eng {
class Scene;
class Transform;
}  // namespace eng
namespace game {
class UIManager;
}

namespace scenes {

/// The level-end screens under `root`, handed to `ui`: the level-success screen (next-hero progress, the
/// no-multiplier panel with its x3 video, the wheel, the merged panel, continue), the level's random item offer,
/// the new-hero reveal with one model per hero, the level-failed screen (revive, skip, restart) and the rate-game
/// prompt service.
void BuildLevelEndScreens(eng::Scene& scene, game::UIManager* ui, eng::Transform* root);

}  // namespace scenes
