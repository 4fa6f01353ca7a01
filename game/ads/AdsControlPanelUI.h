#pragma once

#include <string>

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace eng::ui {
class Button;
class CanvasGroup;
class Label;
}  // namespace eng::ui

namespace game {

class NoAdsTimerManager;

/// The no-ads panel: five "NoAds24H" videos earn a day without ads. It shows the videos counted ("{0}/5") and the
/// time left of a running day, and its video button is hidden while the day runs.
class AdsControlPanelUI : public eng::Component {
public:
    /// Shows (true) or hides (false) the panel; opening it tells the SDK that the "NoAds24H" offer is on screen.
    void Toggle(bool toggled);
    /// The close button.
    void CloseOnClick();
    /// The video button: nothing unless a video is ready.
    void NoAds24HVideoOnClick();

    /// The time-left text of `seconds`: "01:01:01" with hours, "01:01" with minutes, "0:59" with seconds only,
    /// "0" when none are left.
    static std::string TimeLeftText(int seconds);

    eng::Handle<eng::ui::Label> noAdsTimerVideosWatchedText;
    eng::Handle<eng::ui::CanvasGroup> noAdsTimerRVCanvasGroup;
    eng::Handle<eng::ui::Button> noAdsTimerRVButton;
    eng::Handle<eng::ui::Label> noAdsTimerText;
    /// The videos counted and the day's time left, set where the panel is built.
    eng::Handle<NoAdsTimerManager> noAdsTimer;

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void HandleTimePass(int seconds);
    void UpdateText();
    void OnRVCompleted(bool success);

    bool listening_ = false;
};

}  // namespace game
