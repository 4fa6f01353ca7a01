/*
 * Supplies the text forms used for events: the fixed name of a category, and the conversion of
 * class names to underscore case from which default event names are made.
 */
#include "sdk/core/analytics/EventCategory.h"

namespace sdk::analytics {

std::string_view EventCategoryName(EventCategory category) {
    switch (category) {
        case EventCategory::progression_event:
            return "progression_event";
        case EventCategory::session_event:
            return "session_event";
        case EventCategory::system_event:
            return "system_event";
        case EventCategory::design_event:
            return "design_event";
        case EventCategory::custom_event:
            return "custom_event";
        case EventCategory::ad_event:
            return "ad_event";
        case EventCategory::item_event:
            return "item_event";
        case EventCategory::resource_event:
            return "resource_event";
        case EventCategory::internal_package:
            return "internal_package";
        case EventCategory::remote_configuration_fetch_event:
            return "remote_configuration_fetch_event";
        case EventCategory::config_change_event:
            return "config_change_event";
        case EventCategory::ad_load:
            return "ad_load";
    }
    // Reached only by a value outside the cases above, for example one cast from an integer.
    return "custom_event";
}

std::string UnderscoreCase(std::string_view name) {
    auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto isLetter = [&](char c) { return isUpper(c) || isLower(c); };
    std::string out;
    out.reserve(name.size() + 4);
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // An underscore goes before a capital that follows a small letter, or that ends a run of
        // capitals and starts a new word. "LevelStarted" becomes "level_started", "RVWatched"
        // becomes "rv_watched" and "AdID" becomes "ad_id". A capital after a digit gets none:
        // "Level2Start" becomes "level2start".
        if (isUpper(c) && i > 0) {
            const char previous = name[i - 1];
            const bool nextIsLower = i + 1 < name.size() && isLower(name[i + 1]);
            if (isLower(previous) || (isLetter(previous) && nextIsLower)) out += '_';
        }
        out += isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

}  // namespace sdk::analytics
