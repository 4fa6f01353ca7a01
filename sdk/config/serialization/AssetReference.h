#pragma once

#include <string>

namespace sdk::configuration {

/// A reference to a loadable asset by its asset id, as config records hold one.
struct AssetReference {
    std::string AssetGuid;
    bool operator==(const AssetReference&) const = default;
};

}  // namespace sdk::configuration
