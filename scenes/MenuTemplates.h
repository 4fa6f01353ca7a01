#pragma once

namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace game {
class MainMenuUI;
class RandomHeroUnlock;
}  // namespace game

namespace scenes {

/// The name the hero card template is registered under.
inline constexpr const char* kHeroCardTemplate = "HeroCard";

/// A main menu under `parent`, hidden: its panel with the hero carousel (the template card first, the swipe
/// buttons "NextHeroButton" and "PreviousHeroButton"), "PlayButton", the random hero and rewarded gems buttons,
/// the shop, missions and idle-room buttons with their badges, and the settings panel.
game::MainMenuUI* BuildMainMenu(eng::Scene& scene, const char* name, eng::Transform* parent);
/// The menu's new-hero screen under `parent`, hidden: a turntable with one tagged model per hero, the name,
/// "PlayButton" and "BackButton" (start and back) and "ClaimButton".
game::RandomHeroUnlock* BuildNewHeroScreen(eng::Scene& scene, eng::Transform* parent);
/// The debug panel under `parent`: its reset, next-platform and next-level buttons, hidden.
void BuildTestTools(eng::Scene& scene, eng::Transform* parent);

}  // namespace scenes
