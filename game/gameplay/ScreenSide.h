#pragma once

namespace game {

/// The half of the screen a touch lies on.
enum class ScreenSide { None = 0, Left = 1, Right = 2 };

}  // namespace game
