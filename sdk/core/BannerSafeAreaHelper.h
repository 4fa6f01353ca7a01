#pragma once

#include "eng/math/Rect.h"

namespace sdk {

/// The banners the ads layer is displaying now, in screen pixels; the ads layer keeps it up to date.
struct DisplayedBanners {
    float topHeight = 0;
    float bottomHeight = 0;

    /// The current world's.
    static DisplayedBanners& Current();
};

class BannerSafeAreaHelper {
public:
    /// The screen's safe area less the banners on screen (a bottom banner raises its lower edge, a top one lowers
    /// its upper edge), once the SDK is initialised; before that the plain safe area. Never less than empty.
    static eng::Rect GetBannerAdjustedSafeArea();
};

}  // namespace sdk
