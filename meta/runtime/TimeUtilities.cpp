/*
 * Formats a time span as hours, minutes and seconds, leaving out zero parts where the text stays
 * clear without them.
 */
#include "meta/runtime/TimeUtilities.h"

namespace meta {

std::string TimeUtilities::ToHmsString(TimeSpan span, std::string_view separator, std::string_view hoursSuffix,
                                       std::string_view minutesSuffix, std::string_view secondsSuffix) {
    // Each component truncates toward zero, as the date arithmetic does for spans before their start.
    const int64_t totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    // Whole days are dropped: 25 hours give 1.
    const int64_t hours = totalSeconds / 3600 % 24;
    const int64_t minutes = totalSeconds / 60 % 60;
    const int64_t seconds = totalSeconds % 60;

    std::string text;
    const auto part = [&](int64_t value, std::string_view suffix) {
        if (!text.empty()) text += separator;
        text += std::to_string(value);
        text += suffix;
    };
    if (hours != 0) part(hours, hoursSuffix);
    // With suffixes h, m, s and no separator, 3600 seconds give "1h", but 3605 give "1h0m5s",
    // keeping the zero minutes between.
    const bool dropMinutes = (hours == 0 && minutes == 0) || (hours > 0 && minutes == 0 && seconds == 0);
    if (!dropMinutes) part(minutes, minutesSuffix);
    // A zero span still prints its seconds, so the text is never empty.
    if ((minutes < 1 && hours < 1) || seconds != 0) part(seconds, secondsSuffix);
    return text;
}

}  // namespace meta
