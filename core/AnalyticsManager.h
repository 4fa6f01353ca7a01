#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// The game's analytics facade; every level number is 1-based.
class AnalyticsManager : public SceneSingleton<AnalyticsManager> {
public:
    /// `LevelManager::CurrentLevelIndex` + 1.
    int CurrentLevel() const;
    void OnGameStarted();
    void OnGameWon();
};

}  // namespace game
