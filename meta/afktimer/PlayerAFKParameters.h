#pragma once

namespace meta {

/// Settings of the AFK interstitial timer, copied in at initialisation.
struct PlayerAFKParameters {
    bool enabled = true;
    /// Seconds without a touch before the countdown starts.
    float afkTimer = 5;
    /// Seconds of the visible countdown.
    float isTimer = 5;
};

}  // namespace meta
