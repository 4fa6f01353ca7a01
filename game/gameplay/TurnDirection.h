#pragma once

namespace game {

/// The way a corner turns the track.
enum class TurnDirection { Left = 0, Right = 1 };

}  // namespace game
