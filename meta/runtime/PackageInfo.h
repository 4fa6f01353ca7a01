#pragma once

#include <string>

namespace meta {

/// What a meta package tells the runtime about itself; set once, when the package registers.
struct PackageInfo {
    PackageInfo(std::string id, std::string displayName, std::string analyticsName, std::string version)
        : Id(std::move(id)),
          DisplayName(std::move(displayName)),
          AnalyticsName(std::move(analyticsName)),
          Version(std::move(version)) {}

    const std::string Id;
    const std::string DisplayName;
    /// The package's part of its analytics event names.
    const std::string AnalyticsName;
    const std::string Version;
};

}  // namespace meta
