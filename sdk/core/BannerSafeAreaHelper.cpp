/*
 * Shrinks the screen's safe area by the banner heights held in the current world's
 * DisplayedBanners service.
 */
#include "sdk/core/BannerSafeAreaHelper.h"

#include <algorithm>

#include "eng/World.h"
#include "eng/app/Application.h"
#include "sdk/bridge/QuorlVantle.h"

namespace sdk {

DisplayedBanners& DisplayedBanners::Current() { return eng::World::Current().Service<DisplayedBanners>(); }

eng::Rect BannerSafeAreaHelper::GetBannerAdjustedSafeArea() {
    const eng::Rect area = eng::Screen::safeArea();
    if (!QuorlVantle::Bridge().IsInitialized()) return area;
    const DisplayedBanners& banners = DisplayedBanners::Current();
    // Negative heights count as zero, and both edges are clamped so that oversized banners give
    // zero height, not an inverted rect: area 0..100 with a bottom banner of 120 gives 100..100.
    const float yMin = std::min(area.yMin() + std::max(0.0f, banners.bottomHeight), area.yMax());
    const float yMax = std::max(area.yMax() - std::max(0.0f, banners.topHeight), yMin);
    return eng::Rect::MinMaxRect(area.xMin(), yMin, area.xMax(), yMax);
}

}  // namespace sdk
