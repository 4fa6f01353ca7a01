#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "meta/forceinternet/IForceInternetPopupStopGameplayBehaviour.h"

namespace game {

/// Holds the game for the force-internet popup: a hold of its own on the time scale (`kit::TimeScale`, so no
/// other freezer's end lets the game run under the popup), the player's input off and the runner stopped. It
/// remembers the input's flag at the first hold and gives it back on resume.
class DefaultStopGameplayBehaviour : public meta::IForceInternetPopupStopGameplayBehaviour {
public:
    static constexpr std::string_view kHold = "ForceInternetPopup";

    /// `inGameplay` tells whether the game is in its phase `Gameplay`; the scene hands it the phase machine's,
    /// which sits above.
    explicit DefaultStopGameplayBehaviour(std::function<bool()> inGameplay) : inGameplay_(std::move(inGameplay)) {}

    /// In the phase `Gameplay` (never without a source).
    bool IsInGameplay() const override;
    void Stop() override;
    void Resume() override;
    void UpdatePause() override;

    /// Whether its hold is taken.
    static bool IsPaused();

private:
    void Hold();

    std::function<bool()> inGameplay_;
    bool playerInputEnabled_ = true;
    bool holding_ = false;
};

}  // namespace game
