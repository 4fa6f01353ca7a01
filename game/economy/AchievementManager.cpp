#include "game/economy/AchievementManager.h"

namespace game {

void AchievementManager::AddAchievementProgress(const std::string& key, int progress) { progress_[key] += progress; }

int AchievementManager::Progress(const std::string& key) const {
    auto it = progress_.find(key);
    return it == progress_.end() ? 0 : it->second;
}

}  // namespace game
