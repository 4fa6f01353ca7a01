#include "game/screens/NoConnectionPopup.h"

#include "eng/scene/GameObject.h"
#include "eng/trace/Trace.h"
#include "eng/tween/Tweens.h"
#include "game/services/AnalyticsManager.h"
#include "kit/TimeScale.h"

namespace game {

namespace {

constexpr float kHideSeconds = 0.5f;
constexpr std::string_view kHold = "NoConnectionPopup";

void TracePopup(const eng::Component& popup, const char* op) {
    if (eng::Trace::Enabled()) eng::Trace::Emit("popup", {{"object", popup.name()}, {"op", op}});
}

}  // namespace

template <class F>
void NoConnectionPopup::EachAnimation(F&& f) {
    for (const eng::Handle<TweenerBase>& handle : animations)
        if (TweenerBase* animation = handle.Get()) f(*animation);
}

void NoConnectionPopup::Show() {
    kit::TimeScale::Hold(kHold);
    if (gameObject()->activeSelf()) {
        if (!isHiding) return;
        // Taken back during its hide: the hide's end counts game time, which is now held at 0, so it is called off
        // here rather than left to close the popup whenever the game next runs.
        pendingHide_.Kill();
        isHiding = false;
        TracePopup(*this, "show");
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->NoConnectionPopupOpened();
        EachAnimation([](TweenerBase& a) { a.Play(); });
        return;
    }
    if (isHiding) {
        // Closed from outside during a hide.
        pendingHide_.Kill();
        isHiding = false;
        EachAnimation([](TweenerBase& a) { a.Stop(); });
    }
    gameObject()->SetActive(true);
    TracePopup(*this, "show");
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->NoConnectionPopupOpened();
    EachAnimation([](TweenerBase& a) { a.Play(); });
}

void NoConnectionPopup::Hide() {
    // The hide's end counts game time, so the game runs again from its start.
    kit::TimeScale::Release(kHold);
    if (!gameObject()->activeSelf() || isHiding) return;
    isHiding = true;
    TracePopup(*this, "hide");
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->NoConnectionPopupClosed();
    EachAnimation([](TweenerBase& a) { a.PlayReversed(); });
    pendingHide_ = eng::Tweens::DelayedCall(kHideSeconds, [this] { DoHide(); }).SetTarget(this);
}

void NoConnectionPopup::DoHide() {
    if (!isHiding) return;
    gameObject()->SetActive(false);
    isHiding = false;
}

void NoConnectionPopup::OnDisable() { kit::TimeScale::Release(kHold); }

}  // namespace game
