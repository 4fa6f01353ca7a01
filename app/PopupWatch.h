#pragma once

#include <optional>
#include <string>

#include "eng/World.h"
#include "meta/forceinternet/UIForceInternetPopup.h"

namespace app {

/// Watches for a popup that holds the game with no way out: the force-internet popup open while the device is
/// offline and its close button hidden (the connection forced), which only a connection closes. A run held
/// that long would wait for ever, as a stuck level would.
class PopupWatch {
public:
    /// Game seconds (unscaled, the menu included) a popup may hold the game with no way out.
    static constexpr double kHeldSeconds = 600.0;

    /// The popup that held the game past the limit.
    struct HeldPopup {
        std::string popup;
        /// The remote value that switches it off.
        std::string remoteSwitch;
        double seconds = 0;
    };

    explicit PopupWatch(double heldSeconds = kHeldSeconds) : heldSeconds_(heldSeconds) {}

    /// After each frame: finds the scene's popup and notes since when it holds the game with no way out.
    void Follow(eng::World& world);
    /// The popup when it has held the game past the limit, else nullopt.
    std::optional<HeldPopup> Held(eng::World& world) const;

private:
    double heldSeconds_;
    eng::Handle<meta::UIForceInternetPopup> popup_;
    // Since when it holds with no way out; negative while it does not.
    double heldSince_ = -1;
};

}  // namespace app
