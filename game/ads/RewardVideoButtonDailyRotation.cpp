/*
 * Names the rotation's two videos from the manager's current counts and pays a watched one through
 * the same manager. Each BuyFromRV override builds the name anew and hands it to the base's
 * RequestVideo, leaving rvPlacementName itself unchanged as the prefix.
 */
#include "game/ads/RewardVideoButtonDailyRotation.h"

#include "game/economy/DailyRotationsManager.h"

namespace game {

namespace {
// The count is followed by "1", not added to it: reports group by these names as they are.
std::string CountedPlacement(const std::string& name, int count) { return name + "_" + std::to_string(count) + "1"; }
}  // namespace

std::string RewardVideoButtonGemsDailyRotation::Placement() const {
    const DailyRotationsManager* rotations = dailyRotationManager.Get();
    // Without a manager the count falls back to 0, so the request still goes out under a name
    // ending in "_01".
    return CountedPlacement(rvPlacementName, rotations ? rotations->CurrentSquareTaken() : 0);
}

void RewardVideoButtonGemsDailyRotation::BuyFromRV() { RequestVideo(Placement()); }

void RewardVideoButtonGemsDailyRotation::OnRVCompleted(bool success) {
    if (!success) return;
    if (DailyRotationsManager* rotations = dailyRotationManager.Get()) rotations->GetGemsFromRVSquare();
}

std::string RewardVideoButtonLootBox::Placement() const {
    const DailyRotationsManager* rotations = dailyRotationManager.Get();
    // Tier 2 gives the suffix "_21", and a tier of 10 would give "_101".
    return CountedPlacement(rvPlacementName, rotations ? rotations->CurrentLootBox() : 0);
}

void RewardVideoButtonLootBox::BuyFromRV() { RequestVideo(Placement()); }

void RewardVideoButtonLootBox::OnRVCompleted(bool success) {
    if (!success) return;
    if (DailyRotationsManager* rotations = dailyRotationManager.Get()) rotations->GetLootboxReward();
}

}  // namespace game
