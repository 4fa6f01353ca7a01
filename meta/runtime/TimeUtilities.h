#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>
#include <string_view>

namespace meta {

/// A span of time in date ticks (100 ns), as the wall clock's differences give it.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

/// Duration texts shared by the timers of the menus and meta features.
struct TimeUtilities {
    /// The hours, minutes and seconds parts of `span`, each the number followed by its suffix, joined by
    /// `separator`. Whole days are dropped (a day and 3 h gives "3h"). Hours show only when not 0; minutes unless
    /// hours and minutes are both 0, or hours show and minutes and seconds are 0; seconds when not 0 or when neither
    /// hours nor minutes show. With " ", "h", "min", "s": "1h 0min 5s", "2h", "5min", "0s".
    static std::string ToHmsString(TimeSpan span, std::string_view separator, std::string_view hoursSuffix,
                                   std::string_view minutesSuffix, std::string_view secondsSuffix);
};

}  // namespace meta
