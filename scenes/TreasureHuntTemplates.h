#pragma once

namespace eng {
class Scene;
class Transform;
}  // namespace eng
namespace game {
class UIManager;
}

namespace scenes {

/// The box template of the treasure hunt.
inline constexpr const char* kLootboxTemplate = "Lootbox";
/// One line of the hunt's summary.
inline constexpr const char* kPopupRewardItemTemplate = "PopupRewardItem";

/// The treasure hunt's screen ("MiniGame", hidden until a win with three keys opens it): the controller on
/// "MiniGameUI" with its nine prizes (entry 0 the best prize, dressed by the prize panel "HeroPrize"), nine box
/// slots each with its opened marker, the key picture, the labels, the summary, the three-more-keys video and the
/// continue button.
void BuildTreasureHunt(eng::Scene& scene, game::UIManager* ui, eng::Transform* root);

}  // namespace scenes
