#include "game/economy/AchievementManager.h"

namespace game {

void AchievementManager::AddAchievementProgress(std::string_view key, int progress) {
    for (auto& [id, value] : progress_)
        if (id == key) {
            value += progress;
            return;
        }
    progress_.emplace_back(std::string(key), progress);
}

int AchievementManager::Progress(std::string_view key) const {
    for (const auto& [id, value] : progress_)
        if (id == key) return value;
    return 0;
}

}  // namespace game
