#pragma once

namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace game {
class UIManager;
}

namespace scenes {

/// The missions' screens under `root`: the panel with its rows ("MissionRow"), filter, progress toggles and tier
/// visuals, the final-prize popup and the toast stack ("MissionToast"). The main menus' own missions buttons open
/// the panel. The manager (made with the managers) gets the designer data of "Missions/Missions" and its panel.
void BuildMissions(eng::Scene& scene, game::UIManager* ui, eng::Transform* root);

}  // namespace scenes
