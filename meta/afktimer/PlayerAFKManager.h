#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "kit/SceneSingleton.h"
#include "meta/afktimer/PlayerAFKParameters.h"
#include "meta/runtime/StringFast.h"
#include "sdk/proxy/ProxyTypes.h"

namespace meta {

/// Shows an interstitial to a player who leaves the game alone: after `afkTimer` real seconds without a touch it
/// counts `isTimer` seconds down on a label ("Ads in N") and then asks the game for the placement "AFK IS". It
/// also stops the game while the app is paused or out of focus and while a full-screen ad it hears of is up: each
/// of these takes its own hold on the time scale (`kit::TimeScale`), so the game runs again only when the last
/// of them, and every other freezer, has let go. One instance, kept across scene loads.
class PlayerAFKManager : public kit::SceneSingleton<PlayerAFKManager> {
public:
    /// The holds it takes, by what stops the game.
    static constexpr std::string_view kHoldAppPaused = "AppPaused";
    static constexpr std::string_view kHoldFocusLost = "AppFocusLost";
    static constexpr std::string_view kHoldRewardedVideo = "RewardedVideo";
    static constexpr std::string_view kHoldInterstitial = "Interstitial";
    /// The hold of `SetIsPaused`.
    static constexpr std::string_view kHoldPaused = "PlayerAFKManager";

    using Predicate = std::function<bool()>;
    using ShowInterstitial = std::function<void(const std::string&)>;

    /// Copies the settings, then initialises as the other form does.
    void Initialize(PlayerAFKParameters settings, Predicate canShowInterstitial, Predicate canCountAfkTimer,
                    ShowInterstitial showInterstitial);
    /// Stores the callbacks, lets go of its own pause, zeroes the timers, reports the package enabled or not and
    /// shows or hides this object by `enabled`.
    void Initialize(Predicate canShowInterstitial, Predicate canCountAfkTimer, ShowInterstitial showInterstitial);

    /// Whether any of its holds is taken.
    bool IsPaused() const;
    /// Takes or releases a hold of its own (`kHoldPaused`); taking it hides the countdown and zeroes the timers.
    void SetIsPaused(bool paused) { SetHeld(kHoldPaused, paused); }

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
    void OnDestroy() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void ResetTimers();
    bool CountdownShown() const { return countdownShown_; }
    void ShowCountdown(bool shown);
    void SetHeld(std::string_view hold, bool held);
    void Subscribe(bool subscribe);

    void OnInterstitialOpened(const QuorlVantleProxy::AdInfo& info);
    void OnInterstitialClosed(const QuorlVantleProxy::AdInfo& info);
    void OnRewardedVideoStarted(const QuorlVantleProxy::AdInfo& info);
    void OnRewardedVideoClosed(const QuorlVantleProxy::AdInfo& info);

    bool initialized_ = false;
    bool subscribed_ = false;
    bool countdownShown_ = false;
    StringFast adsTimerText_{32};
    Predicate canShowInterstitial_;
    Predicate canCountAfkTimer_;
    ShowInterstitial showInterstitial_;
};

}  // namespace meta
