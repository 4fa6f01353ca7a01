#pragma once

#include <string>

#include "game/kit/Characters.h"

namespace game {

/// What a treasure-hunt box holds.
enum class RewardEnum { None = 0, Collectable = 1, Hero = 2 };

/// The name of a reward kind, as the hunt logs it.
inline const char* RewardEnumName(RewardEnum kind) {
    switch (kind) {
        case RewardEnum::Collectable:
            return "Collectable";
        case RewardEnum::Hero:
            return "Hero";
        case RewardEnum::None:
            break;
    }
    return "None";
}

/// One prize of the treasure hunt (designer data; entry 0, the best prize, is dressed by the hero draw).
struct MultiDimensionalRewards {
    RewardEnum rewardType = RewardEnum::None;
    std::string icon{};
    std::string confetiIcon{};
    /// Gems, for a collectable prize.
    int rewardAmount = 0;
    Characters hero = Characters::None;
    /// The box that holds it, set by each shuffle.
    int lootboxId = 0;
};

}  // namespace game
