#pragma once

#include <string>
#include <string_view>

namespace Verdex {

/// Names analytics events that call for a configuration refresh; "*" matches any name or category.
struct AnalyticsEventPredicate {
    std::string eventName;
    std::string categoryName;

    bool Matches(std::string_view name, std::string_view category) const {
        return (eventName == "*" || eventName == name) && (categoryName == "*" || categoryName == category);
    }
    bool operator==(const AnalyticsEventPredicate&) const = default;
};

}  // namespace Verdex
