#pragma once

#include <functional>
#include <string>

#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/meta/PlayerAFKParameters.h"
#include "kit/SceneSingleton.h"

namespace game {

/// Shows an interstitial to a player who leaves the game alone: after `afkTimer` seconds without a touch it
/// counts `isTimer` seconds down on a label and then asks for the placement "AFK IS". Its creation reports the
/// AFK timer package installed (once per installation).
class PlayerAFKManager : public kit::SceneSingleton<PlayerAFKManager> {
public:
    /// Stores the settings and callbacks, zeroes the timers and shows or hides this object by `enabled`.
    void Initialize(PlayerAFKParameters settings, std::function<bool()> canShowInterstitial,
                    std::function<bool()> canCountAfkTimer, std::function<void(const std::string&)> showInterstitial);

    /// Below the AFK threshold the countdown restarts too.
    void SetCurrentAfkTimer(float seconds);
    bool AfkThresholdReached() const { return currentAfkTimer >= parameters.afkTimer; }
    float RemainingTime() const;
    bool CanShowInterstitial() const;
    /// No touch or held mouse button, and the game allows counting now.
    bool CanCountAfkTimer() const;
    bool IsInitialized() const { return initialized_; }

    PlayerAFKParameters parameters;
    float currentAfkTimer = 0;
    float currentIsTimer = 0;
    eng::Handle<eng::GameObject> countdownUi;
    eng::Handle<eng::ui::Label> countdownText;

protected:
    void OnCreate() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;

private:
    void ResetTimers();
    void ShowCountdown(bool shown);

    bool initialized_ = false;
    int countdownShown_ = -1;  // the seconds the countdown label shows; the text is made only when they change
    std::function<bool()> canShowInterstitial_;
    std::function<bool()> canCountAfkTimer_;
    std::function<void(const std::string&)> showInterstitial_;
};

}  // namespace game
