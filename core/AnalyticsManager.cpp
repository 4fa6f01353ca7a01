/*
 * Reports level starts and wins to the SDK; without a LevelManager the index counts as 0, so level
 * 1 is reported.
 */
#include "core/AnalyticsManager.h"

#include "core/LevelManager.h"
#include "sdk/core/Analytics.h"

namespace game {

int AnalyticsManager::CurrentLevel() const {
    const LevelManager* levels = LevelManager::Instance();
    return (levels ? levels->CurrentLevelIndex() : 0) + 1;
}

void AnalyticsManager::OnGameStarted() { sdk::Analytics::LevelStarted(CurrentLevel()); }

void AnalyticsManager::OnGameWon() { sdk::Analytics::LevelCompleted(); }

}  // namespace game
