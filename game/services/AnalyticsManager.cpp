/*
 * Translates game moments into SDK analytics calls. Level starts go out with a level number, and
 * most design events pass through the member `DesignEvent`, which attaches the current level as a
 * dimension.
 */
#include "game/services/AnalyticsManager.h"

#include "eng/core/Format.h"
#include "sdk/core/Analytics.h"

namespace game {

// Reported levels count from 1: index 4 gives 5, and with no source set the result is 1.
int AnalyticsManager::CurrentLevel() const { return (levelIndexSource ? levelIndexSource() : 0) + 1; }

void AnalyticsManager::OnGameStarted() { sdk::Analytics::LevelStarted(CurrentLevel()); }

void AnalyticsManager::OnGameOverMoment(GameOverMoment gameOverMoment) {
    sdk::Analytics::LevelFailed(std::string(NameIn(NamesOf(gameOverMoment), gameOverMoment)));
}

void AnalyticsManager::OnGameWon() { sdk::Analytics::LevelCompleted(); }

void AnalyticsManager::NewHeroUnlocked(Characters character) {
    DesignEvent(eng::Format("Characters:Unlocked:{0}", CharactersName(character)));
}

void AnalyticsManager::NewItemUnlocked(ItemID item) {
    DesignEvent(eng::Format("Items:Unlocked:{0}", ItemIDName(item)));
}

void AnalyticsManager::ItemSelected(ItemID item) {
    // Calls the SDK directly with no dimensions, so selections carry no level.
    sdk::Analytics::DesignEvent(eng::Format("Items:Selected:{0}", ItemIDName(item)), nullptr);
}

void AnalyticsManager::UpgradeBought(std::string_view upgradeType, int upgradeCount) {
    DesignEvent(eng::Format("Upgrades:Buy:{0}:{1}", upgradeType, upgradeCount));
}

void AnalyticsManager::DesignEvent(const std::string& eventName) const {
    // At level index 4 the dimension is "level_5".
    sdk::Analytics::DesignEvent(eventName, sdk::DesignDimensions(eng::Format("level_{0}", CurrentLevel())));
}

}  // namespace game
