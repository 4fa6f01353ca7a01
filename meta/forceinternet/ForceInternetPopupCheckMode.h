#pragma once

#include <string_view>

namespace meta {

/// Which rules of the force-internet popup may check the connection; a set of flags.
enum class ForceInternetPopupCheckMode : int { None = 0, Once = 1, Timer = 2, Level = 4 };

constexpr ForceInternetPopupCheckMode operator|(ForceInternetPopupCheckMode a, ForceInternetPopupCheckMode b) {
    return static_cast<ForceInternetPopupCheckMode>(static_cast<int>(a) | static_cast<int>(b));
}

/// Whether `mode` holds every flag of `flag`.
constexpr bool HasFlag(ForceInternetPopupCheckMode mode, ForceInternetPopupCheckMode flag) {
    return (static_cast<int>(mode) & static_cast<int>(flag)) == static_cast<int>(flag);
}

/// The modes of a remote text: its pieces between "," that are exactly "once", "timer" or "level" (case and
/// blanks count, so "once, level" is Once alone); other pieces are ignored.
ForceInternetPopupCheckMode ParseCheckMode(std::string_view text);

}  // namespace meta
