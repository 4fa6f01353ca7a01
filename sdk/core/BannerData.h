#pragma once

#include <cstdint>

#include "sdk/ads/BannerStyle.h"
#include "sdk/core/AdInfo.h"

namespace sdk {

namespace bridge {
/// The banner sizes the bridge's callers name; the ads layer serves one size whatever is asked.
enum class BannerSize : int32_t { BANNER = 0, LARGE = 1, RECTANGLE = 2, SMART = 3 };
/// Where the bridge's callers want the banner (the ads layer's own `sdk::BannerPosition` is Top/Bottom).
enum class BannerPosition : int32_t { TOP = 0, BOTTOM = 1 };
}  // namespace bridge

/// A banner on screen as the bridge reports it: its style and its ad.
struct BannerData {
    BannerStyle Style;
    sdk::AdInfo AdInfo;
};

}  // namespace sdk
