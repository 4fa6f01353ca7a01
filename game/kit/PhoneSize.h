#pragma once

namespace game {

/// The screen's shape by its height-to-width ratio.
enum class PhoneSize { IphoneTall = 0, AndroidTall = 1, Normal = 2, Tablet = 3 };

}  // namespace game
