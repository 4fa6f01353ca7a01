#pragma once

#include <string_view>

#include "meta/forceinternet/IForceInternetPopupStopGameplayBehaviour.h"

namespace game {

/// Holds the game for the force-internet popup: a hold of its own on the time scale (`kit::TimeScale`, so no
/// other freezer's end lets the game run under the popup), the player's input off and the runner stopped. It
/// remembers the input's flag at the first hold and gives it back on resume.
class DefaultStopGameplayBehaviour : public meta::IForceInternetPopupStopGameplayBehaviour {
public:
    static constexpr std::string_view kHold = "ForceInternetPopup";

    /// In the phase `Gameplay`.
    bool IsInGameplay() const override;
    void Stop() override;
    void Resume() override;
    void UpdatePause() override;

    /// Whether its hold is taken.
    static bool IsPaused();

private:
    void Hold();

    bool playerInputEnabled_ = true;
    bool holding_ = false;
};

}  // namespace game
