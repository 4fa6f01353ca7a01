#pragma once

namespace game {

/// Where along the level a full-hero pickup stands.
enum class FullHeroRVPosition { start = 0, middle = 1, end = 2 };

}  // namespace game
