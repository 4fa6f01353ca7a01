#pragma once

#include <string>

#include "game/ads/RewardVideoButton.h"

namespace game {

class DailyRotationsManager;

/// The shop rotation's gem square by video. Its placement is asked at each press: the scene's name, "_", the
/// squares taken today and "1" ("RVSquare_01" with none taken, "RVSquare_21" with two).
class RewardVideoButtonGemsDailyRotation : public RewardVideoButton {
public:
    void BuyFromRV() override;
    std::string Placement() const;

    eng::Handle<DailyRotationsManager> dailyRotationManager;

protected:
    void OnRVCompleted(bool success) override;
};

/// The shop rotation's loot box by video, named as the gem square with the current loot-box tier.
class RewardVideoButtonLootBox : public RewardVideoButton {
public:
    void BuyFromRV() override;
    std::string Placement() const;

    eng::Handle<DailyRotationsManager> dailyRotationManager;

protected:
    void OnRVCompleted(bool success) override;
};

}  // namespace game
