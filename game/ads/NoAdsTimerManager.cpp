#include "game/ads/NoAdsTimerManager.h"

#include <algorithm>
#include <cmath>

namespace game {

void NoAdsTimerManager::SetNoAdsTimerValue(int storedSeconds, float idleSeconds) {
    // In double and clamped before narrowing: a clock set far off gives idle times beyond any int.
    const double idle = std::isfinite(idleSeconds) ? std::trunc(static_cast<double>(idleSeconds)) : 0.0;
    const double left =
        std::clamp(static_cast<double>(storedSeconds) - idle, 0.0, static_cast<double>(NOADS_TIMER_MAX_VALUE));
    noAdsTimerValue = static_cast<int>(left);
    if (noAdsTimerValue > 0) eng::Debug::Log(" NO ADS TIMER ACTIVE");
}

}  // namespace game
