/*
 * Splits a text at its commas and merges the flag of each matching piece, so repeats change
 * nothing and an empty text gives None.
 */
#include "meta/forceinternet/ForceInternetPopupCheckMode.h"

namespace meta {

ForceInternetPopupCheckMode ParseCheckMode(std::string_view text) {
    ForceInternetPopupCheckMode mode = ForceInternetPopupCheckMode::None;
    while (true) {
        const size_t comma = text.find(',');
        // Without a comma left, npos as the length takes the whole rest.
        const std::string_view piece = text.substr(0, comma);
        if (piece == "once") mode = mode | ForceInternetPopupCheckMode::Once;
        if (piece == "timer") mode = mode | ForceInternetPopupCheckMode::Timer;
        if (piece == "level") mode = mode | ForceInternetPopupCheckMode::Level;
        if (comma == std::string_view::npos) return mode;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace meta
