/*
 * Drives a panel that shows the remaining ad-free time and the number of videos watched, and
 * offers a rewarded video. While open it listens to the timer manager's `OnTimePass`, with
 * `listening_` recording that subscription. A click on the video button subscribes to the ad
 * manager and asks for the video; `OnRVCompleted` then passes a success on to the timer manager.
 */
#include "game/ads/AdsControlPanelUI.h"

#include <cstdio>

#include "eng/ui/Canvas.h"
#include "eng/ui/Widgets.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlacements.h"
#include "game/services/HapticManager.h"
#include "game/services/NoAdsTimerManager.h"

namespace game {

// Gives "01:02:05" for 3725 seconds, "02:05" for 125 and "0:05" for 5. Zero or less gives a plain
// "0".
std::string AdsControlPanelUI::TimeLeftText(int seconds) {
    if (seconds <= 0) return "0";
    const int h = seconds / 3600;
    const int m = seconds / 60 % 60;
    const int s = seconds % 60;
    char text[32];
    if (h > 0)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    else if (m > 0)
        std::snprintf(text, sizeof text, "%02d:%02d", m, s);
    else
        std::snprintf(text, sizeof text, "0:%02d", s);
    return text;
}

void AdsControlPanelUI::Toggle(bool toggled) {
    NoAdsTimerManager* noAds = noAdsTimer.Get();
    if (toggled) {
        // The texts are filled in before the panel is shown, so it does not open with old values
        // until the next tick. Without a timer manager the time counts as 0.
        HandleTimePass(noAds ? noAds->noAdsTimerValue : 0);
        UpdateText();
        if (AdManager* ads = AdManager::Instance()) ads->SuggestRewarded(RewardedPlacements::NO_ADS_24H);
        // Opening an already open panel must not add the handler a second time.
        if (noAds && !listening_) {
            noAds->OnTimePass.Add<&AdsControlPanelUI::HandleTimePass>(this);
            listening_ = true;
        }
    } else if (noAds && listening_) {
        noAds->OnTimePass.Remove<&AdsControlPanelUI::HandleTimePass>(this);
        listening_ = false;
    }
    gameObject()->SetActive(toggled);
}

void AdsControlPanelUI::CloseOnClick() { Toggle(false); }

void AdsControlPanelUI::OnDestroy() {
    if (!listening_) return;
    // When the scene is torn down the timer manager may be gone first, and then there is nothing to leave.
    if (NoAdsTimerManager* noAds = noAdsTimer.Get()) noAds->OnTimePass.Remove<&AdsControlPanelUI::HandleTimePass>(this);
    listening_ = false;
}

void AdsControlPanelUI::HandleTimePass(int seconds) {
    if (seconds <= 0) UpdateText();
    if (eng::ui::Label* label = noAdsTimerText.Get()) label->SetText(TimeLeftText(seconds));
}

void AdsControlPanelUI::UpdateText() {
    const NoAdsTimerManager* noAds = noAdsTimer.Get();
    if (eng::ui::Label* label = noAdsTimerVideosWatchedText.Get())
        label->SetText(std::to_string(noAds ? noAds->noAdsTimerVideosWatched : 0) + "/5");
}

// The button should be enabled exactly when the timer is not active, so equal values are the
// mismatch. With the timer active and the button enabled, the button is disabled and its group's
// alpha goes to 0; the next frame returns early.
void AdsControlPanelUI::OnUpdate() {
    const NoAdsTimerManager* noAds = noAdsTimer.Get();
    eng::ui::Button* button = noAdsTimerRVButton.Get();
    if (!noAds || !button) return;
    const bool active = noAds->NoAdsTimerActive();
    // Only a mismatch is corrected, so a steady frame touches nothing.
    if (button->enabled() != active) return;
    button->SetEnabled(!active);
    if (eng::ui::CanvasGroup* group = noAdsTimerRVCanvasGroup.Get()) group->alpha = active ? 0.0f : 1.0f;
}

void AdsControlPanelUI::NoAds24HVideoOnClick() {
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsRVReady()) return;
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    // Removing first leaves a single subscription if the button is pressed again before a
    // completion arrives.
    ads->RewardedVideoCompleted.Remove<&AdsControlPanelUI::OnRVCompleted>(this);
    ads->RewardedVideoCompleted.Add<&AdsControlPanelUI::OnRVCompleted>(this);
    ads->ShowRewarded(RewardedPlacements::NO_ADS_24H);
}

// Unsubscribes on failure as well. The event carries no placement, so a handler left in place
// would also count a video shown for something else.
void AdsControlPanelUI::OnRVCompleted(bool success) {
    if (AdManager* ads = AdManager::Instance())
        ads->RewardedVideoCompleted.Remove<&AdsControlPanelUI::OnRVCompleted>(this);
    if (!success) return;
    // The video is counted before the text is refreshed, so the label picks up the manager's new
    // number.
    if (NoAdsTimerManager* noAds = noAdsTimer.Get()) noAds->NoAdsTimerVideoWatched();
    UpdateText();
}

}  // namespace game
