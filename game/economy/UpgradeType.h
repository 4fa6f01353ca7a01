#pragma once

#include <string_view>

namespace game {

/// What an upgrade improves.
enum class UpgradeType { None = 0, Walls = 1, Power = 2, PassiveGems = 3 };

/// The type's name as analytics sends it ("Walls", "Power", "PassiveGems"; "None").
constexpr std::string_view UpgradeTypeName(UpgradeType type) {
    switch (type) {
        case UpgradeType::Walls:
            return "Walls";
        case UpgradeType::Power:
            return "Power";
        case UpgradeType::PassiveGems:
            return "PassiveGems";
        case UpgradeType::None:
            break;
    }
    return "None";
}

}  // namespace game
