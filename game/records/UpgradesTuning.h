#pragma once

#include <string>
#include <string_view>

#include "eng/json/Json.h"

namespace game {

/// The price curve of one upgrade: `baseUpgradeCost` x `upgradeMultiplier` ^ n + `linearPriceIncrementBylevel` x n
/// for its n-th level.
struct UpgradePriceTuning {
    double baseUpgradeCost = 0;
    double upgradeMultiplier = 1;
    double linearPriceIncrementBylevel = 0;
};

/// Designer tuning of the three upgrades ("Upgrades/Upgrades"), loaded once at scene build and copied onto the
/// upgrades of the pre-level panel. The values here are the built-in tuning a missing or broken file falls
/// back to.
struct UpgradesTuning {
    static constexpr std::string_view kDataPath = "Upgrades/Upgrades";

    struct Power {
        UpgradePriceTuning price{100, 1.15, 20};
        float basePower = 4;
    };
    struct Walls {
        UpgradePriceTuning price{150, 1.15, 25};
        /// At least 1: the row's first wall is the one the runner stands at.
        float baseWalls = 5;
    };
    struct PassiveGems {
        UpgradePriceTuning price{200, 1.3, 20};
        float baseAmountPerHour = 60;
        float amountMultiplier = 1.5f;
    };

    Power power;
    Walls walls;
    PassiveGems passiveGems;

    /// The record at `path`; when it is missing, malformed or holds a value out of range, the error is logged
    /// with the file's name and the built-in tuning is used as a whole, so no upgrade is priced from a mix.
    static UpgradesTuning Load(std::string_view path = kDataPath);
};

/// Reads the record's fields; false with every problem in `error` (a wrong kind or a value out of range).
bool ReadAsset(const eng::Json& json, UpgradesTuning& tuning, std::string& error);
bool ReadAsset(const eng::Json& json, UpgradesTuning::Power& tuning, std::string& error);
bool ReadAsset(const eng::Json& json, UpgradesTuning::Walls& tuning, std::string& error);
bool ReadAsset(const eng::Json& json, UpgradesTuning::PassiveGems& tuning, std::string& error);

}  // namespace game
