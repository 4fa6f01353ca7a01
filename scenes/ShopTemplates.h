#pragma once

#include "eng/scene/Scene.h"

namespace game {
class UIManager;
}  // namespace game

namespace scenes {

/// The day counter, the item shops under `parent` (the first and second tabbed shops, the second in use with its
/// three tabs, preview model, unlock button, popup and daily rotation panel, and the third shop with its sections),
/// and, on each main menu that has none yet, the "ItemShopButton" that opens the shop, with its daily-rotation badge.
void BuildItemShops(eng::Scene& scene, game::UIManager* ui, eng::Transform* parent);
/// The new-item screen under `parent`, hidden.
eng::GameObject* BuildNewItemScreen(eng::Scene& scene, eng::Transform* parent);

}  // namespace scenes
