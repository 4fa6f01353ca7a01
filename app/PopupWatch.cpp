/*
 * Times how long the force-internet popup has held the game without a break, using unscaled game
 * time; Follow must run each frame before Held, which only reads the start time that Follow noted.
 */
#include "app/PopupWatch.h"

namespace app {

void PopupWatch::Follow(eng::World& world) {
    // The popup is part of the game scene: a reloaded scene has a new one.
    if (!popup_)
        if (meta::UIForceInternetPopup* found = world.FindObjectOfType<meta::UIForceInternetPopup>(true))
            popup_ = found;
    const meta::UIForceInternetPopup* popup = popup_.Get();
    const eng::GameObject* close = popup ? popup->closeButton.Get() : nullptr;
    const bool noWayOut = popup && popup->IsOpened() && !meta::UIForceInternetPopup::IsConnected() &&
                          !(close && close->activeInHierarchy());
    // One frame with a way out clears the start time, so separate holds never add up.
    if (!noWayOut)
        heldSince_ = -1;
    else if (heldSince_ < 0)
        heldSince_ = world.Time().unscaledTime;
}

std::optional<PopupWatch::HeldPopup> PopupWatch::Held(eng::World& world) const {
    if (heldSince_ < 0) return std::nullopt;
    const double seconds = world.Time().unscaledTime - heldSince_;
    // The limit itself still passes: with 600 and a hold from 100, time 700 gives nullopt and
    // 700.1 reports.
    if (seconds <= heldSeconds_) return std::nullopt;
    return HeldPopup{"the force-internet popup (UIForceInternetPopup)", "FORCEINTERNET_ENABLED", seconds};
}

}  // namespace app
