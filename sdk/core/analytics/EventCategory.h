#pragma once

#include <string>
#include <string_view>

namespace sdk::analytics {

enum class EventCategory {
    progression_event,
    session_event,
    system_event,
    design_event,
    custom_event,
    ad_event,
    item_event,
    resource_event,
    internal_package,
    remote_configuration_fetch_event,
    config_change_event,
    ad_load,
};

/// The category's text, which is its name ("design_event").
std::string_view EventCategoryName(EventCategory category);

/// A name in underscore case: "RewardedAdSuggested" -> "rewarded_ad_suggested", "ABTest" -> "ab_test".
std::string UnderscoreCase(std::string_view name);

}  // namespace sdk::analytics
