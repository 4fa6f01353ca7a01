#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/kit/SceneSingleton.h"

namespace game {

/// Missions keyed by short ids, advanced by the rest of the game. The ids fit a string's own room and the list
/// has room for many, so a first advance in a frame allocates nothing.
class AchievementManager : public SceneSingleton<AchievementManager> {
public:
    AchievementManager() { progress_.reserve(32); }
    void AddAchievementProgress(std::string_view key, int progress);
    /// Progress added to a mission so far.
    int Progress(std::string_view key) const;

private:
    std::vector<std::pair<std::string, int>> progress_;  // in the order first advanced
};

}  // namespace game
