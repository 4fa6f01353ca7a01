#pragma once

#include "eng/scene/Scene.h"

namespace eng {
class Transform;
}

namespace game {
class ChristmasManager;
class UIManager;
}  // namespace game

namespace scenes {

/// The seasonal event: "ChristmasManager" with the menus' decorations ("ChristmasDecoration"), the present mission's
/// card on the missions panel ("ChristmasMission" with "ClaimChristmasMissionButton"), the menu's
/// "ChristmasLevelButton" and the level panel "ChristmasLevelPanel" of five "ButtonRevealChristmasPanel" buttons
/// ("PlayChristmasLevelButton", and the video "UnlockChristmasLevelButton" with its placement
/// "UnlockChristmasPanel"); its set-up runs at every menu entry.
game::ChristmasManager* BuildChristmas(eng::Scene& scene, game::UIManager* ui, eng::Transform* root);

}  // namespace scenes
