#pragma once

#include "eng/scene/Scene.h"

namespace game {
class GameController;
class LevelProgressUI;
class UIManager;
}  // namespace game

namespace scenes {

/// Level nodes of the top bar shown around the current level.
inline constexpr int kLevelNodes = 5;
/// Entries of the bonus offer's composite figure: its loop draws one of 13 heroes per body part.
inline constexpr int kCompositeHeroes = 13;

/// The top bar's level number ("CurrentLevelText", translated through the term "LEVEL") and its level nodes
/// ("WorldIndicator0".. under "Progression", each with its "LevelText").
void AddLevelProgressNodes(eng::Scene& scene, game::LevelProgressUI* bar);
/// The bonus result ("BonusLevelSuccessUI": "AmountEarned", "ContinueButton") and the two bonus-level offers
/// under "BonusLevelSelectUIContainer" ("DefaultBonusLevelSelect" with its content "BonusLevelSelectUI",
/// "AfterEveryBossBonusLevelSelect" with "BonusLevelAfterEveryBossLevelUI"), each content holding the spinning
/// model with the bonus heroes and the composite figure, the premade heroes' pictures, the video play button
/// "PlayBonusLevelRVButton", the free "PlayBonusLevelButton" and the close button "NoThanksButton"; set on `ui`.
void BuildBonusOfferScreens(eng::Scene& scene, game::UIManager* ui, eng::Transform* root);
/// The treasure hunt's prize panel ("HeroPrize": "LargeImage", "CrystalImage") with its `RandomHeroSelector`,
/// under `panel` (shown with the hunt).
void AddHeroPrize(eng::Scene& scene, game::GameController* hunt, eng::GameObject* panel);

}  // namespace scenes
