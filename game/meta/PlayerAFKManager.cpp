/*
 * Runs two timers in sequence: idle time up to `afkTimer`, then a visible countdown of `isTimer`.
 * `OnUpdate` advances both in real seconds and does nothing before `Initialize`. Input or a
 * refusal to count clears both timers when `afkTimer` is above 0, while a refusal to show an ad
 * clears only the countdown. With 5 and 5, the ad request comes after about 10 idle seconds.
 */
#include "game/meta/PlayerAFKManager.h"

#include <algorithm>
#include <cmath>

#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "meta/afktimer/AFKTimerPackage.h"
#include "meta/runtime/MetaServices.h"

namespace game {

namespace {
// Real seconds of this frame whatever the time scale; nothing while the scale is 0 (dividing would give NaN).
float RealFrameSeconds() {
    const float scale = eng::Time::TimeScale();
    // At scale 0.5 a delta of 0.01 s counts as 0.02 s.
    return scale > 0 ? eng::Time::DeltaTime() / scale : 0.0f;
}
}  // namespace

void PlayerAFKManager::OnCreate() {
    SceneSingleton::OnCreate();
    if (!IsAlive()) return;
    ShowCountdown(false);
    meta::MetaServices::PackageAnalyticsInstalled(meta::afktimer::PackageId);
}

void PlayerAFKManager::Initialize(PlayerAFKParameters settings, std::function<bool()> canShowInterstitial,
                                  std::function<bool()> canCountAfkTimer,
                                  std::function<void(const std::string&)> showInterstitial) {
    parameters = settings;
    canShowInterstitial_ = std::move(canShowInterstitial);
    canCountAfkTimer_ = std::move(canCountAfkTimer);
    showInterstitial_ = std::move(showInterstitial);
    ResetTimers();
    gameObject()->SetActive(parameters.enabled);
    initialized_ = true;
}

void PlayerAFKManager::SetCurrentAfkTimer(float seconds) {
    currentAfkTimer = seconds;
    // With `afkTimer` 5, a value of 4.9 clears the countdown and 5.0 keeps it.
    if (currentAfkTimer < parameters.afkTimer) currentIsTimer = 0;
}

float PlayerAFKManager::RemainingTime() const { return std::max(parameters.isTimer - currentIsTimer, 0.0f); }

bool PlayerAFKManager::CanShowInterstitial() const {
    // The show callback is required; a missing permission callback counts as yes.
    return showInterstitial_ && (!canShowInterstitial_ || canShowInterstitial_());
}

bool PlayerAFKManager::CanCountAfkTimer() const {
    if (eng::Input::GetMouseButton(0) || eng::Input::touchCount() > 0) return false;
    return !canCountAfkTimer_ || canCountAfkTimer_();
}

void PlayerAFKManager::OnUpdate() {
    if (!initialized_) return;
    if (!CanCountAfkTimer())
        SetCurrentAfkTimer(0);
    else
        SetCurrentAfkTimer(currentAfkTimer + RealFrameSeconds());
    const bool canShow = CanShowInterstitial();
    // Idle time keeps growing here, so once ads are allowed again the countdown can start at once,
    // from its full length.
    if (!canShow) currentIsTimer = 0;
    if (AfkThresholdReached() && canShow) {
        currentIsTimer += RealFrameSeconds();
        ShowCountdown(true);
        // Rounded up, so 4.98 s left reads "Ads in 5" and 0.2 s left reads "Ads in 1".
        const int seconds = static_cast<int>(std::ceil(RemainingTime()));
        eng::ui::Label* label = countdownText.Get();
        if (label && seconds != countdownShown_) {
            label->SetText("Ads in " + std::to_string(seconds));
            countdownShown_ = seconds;
        }
        if (RemainingTime() <= 0) {
            ShowCountdown(false);
            // Reset before the request, so the next ad needs the full idle time and countdown
            // again.
            ResetTimers();
            eng::Debug::Log("AFK IS");
            showInterstitial_("AFK IS");
        }
    } else {
        ShowCountdown(false);
    }
}

void PlayerAFKManager::ResetTimers() {
    SetCurrentAfkTimer(0);
    // Needed on its own: with `afkTimer` at 0 the call above does not clear the countdown.
    currentIsTimer = 0;
}

void PlayerAFKManager::ShowCountdown(bool shown) {
    if (eng::GameObject* ui = countdownUi.Get(); ui && ui->activeSelf() != shown) ui->SetActive(shown);
}

}  // namespace game
