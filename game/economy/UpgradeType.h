#pragma once

namespace game {

/// What an upgrade improves.
enum class UpgradeType { None = 0, Walls = 1, Power = 2, PassiveGems = 3 };

}  // namespace game
