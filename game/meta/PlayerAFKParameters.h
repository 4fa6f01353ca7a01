#pragma once

namespace game {

/// Settings of the AFK interstitial timer.
struct PlayerAFKParameters {
    bool enabled = true;
    /// Seconds without a touch before the countdown starts.
    float afkTimer = 5;
    /// Seconds of the visible countdown.
    float isTimer = 5;
};

}  // namespace game
