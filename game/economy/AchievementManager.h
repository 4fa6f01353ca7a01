#pragma once

#include <map>
#include <string>

#include "game/kit/SceneSingleton.h"

namespace game {

/// Missions keyed by short ids, advanced by the rest of the game.
class AchievementManager : public SceneSingleton<AchievementManager> {
public:
    void AddAchievementProgress(const std::string& key, int progress);
    /// Progress added to a mission so far.
    int Progress(const std::string& key) const;

private:
    std::map<std::string, int> progress_;
};

}  // namespace game
