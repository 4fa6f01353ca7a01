#pragma once

#include "game/ads/RewardVideoButton.h"

namespace meta {
class IdleRoom;
}

namespace game {

/// The idle room's speed-up: a watched "SpeedUpIdle" video ends the chest's wait at once.
class RewardVideoButtonIdleSpeedUp : public RewardVideoButton {
public:
    static constexpr const char* kPlacement = "SpeedUpIdle";

    void BuyFromRV() override { RequestVideo(kPlacement); }

    eng::Handle<meta::IdleRoom> idleRoom;

protected:
    void OnRVCompleted(bool success) override;
};

}  // namespace game
