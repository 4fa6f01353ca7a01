/*
 * Paces runs of taps: a change of kind draws a reaction delay, and each landed tap, reported
 * through TappedFor, sets when the next falls due.
 */
#include "app/autopilot/TapRhythm.h"

#include <algorithm>

namespace app {

bool TapRhythm::TapDueFor(Tapping tapping, double now) {
    if (tapping != tapping_) {
        tapping_ = tapping;
        nextTapAt_ = now + Draw(kTapReactionMin, kTapReactionMax);
    }
    return now + 1e-9 >= nextTapAt_ && Rested(now);
}

void TapRhythm::TappedFor(Tapping tapping, double now) {
    Tapped(now);
    const double usual = tapping == Tapping::Charge  ? kChargeTapSeconds
                         : tapping == Tapping::Fight ? kFightTapSeconds
                                                     : kMachineTapSeconds;
    // Charge draws 0.15 to 0.19 s, so its shortest interval just meets the floor.
    nextTapAt_ = now + std::max(kMinTapSeconds, usual + Draw(-kTapJitterSeconds, kTapJitterSeconds));
}

}  // namespace app
