#pragma once

namespace game {

/// Which of the level's three heroes a pickup offers.
enum class HeroNumber { Hero1 = 0, Hero2 = 1, Hero3 = 2 };

}  // namespace game
