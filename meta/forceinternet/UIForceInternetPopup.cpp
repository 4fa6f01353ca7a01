/*
 * Decides at a level build or on a timer whether to test the network, and covers the game with a
 * popup when the device is offline. The `CanShow…` rules feed `CheckInternet`, which opens or
 * hides the content and saves when it last opened. `OnUpdate` counts the time and renews the hold
 * on the game, and `GiveBackGameplay` undoes that hold on each way out. `stopGameplayWhenOpened_`
 * and `heldWhileOpen_` record whether there is a hold to undo, so they must be cleared only
 * together with it.
 */
#include "meta/forceinternet/UIForceInternetPopup.h"

#include "eng/app/Application.h"
#include "eng/core/Format.h"
#include "eng/core/Time.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Facades.h"
#include "eng/trace/Trace.h"
#include "meta/forceinternet/ForceInternetPackage.h"
#include "meta/runtime/MetaServices.h"
#include "sdk/proxy/QuorlVantleProxy.h"

namespace meta {

namespace {

// Once a run, whichever popup object asks.
struct LaunchCheck {
    bool openedAtLaunch = false;
};

bool& OpenedAtLaunch() { return eng::WorldService<LaunchCheck>().openedAtLaunch; }

void SendDesignEvent(const std::string& name, float value) {
    if (QuorlVantleProxy::IQuorlVantleBridge* bridge = QuorlVantleProxy::QuorlVantleProxy::Instance())
        bridge->TrackDesignEvent(name, value);
}

// Skips unset objects and those already in the wanted state, so repeated calls cause no needless
// activation.
void SetShown(eng::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

// With the popup enabled, the object stays active with its content hidden, because the timer rule
// needs `OnUpdate`. Otherwise the whole object is switched off.
void UIForceInternetPopup::OnCreate() {
    if (config) {
        MetaServices::PackageAnalyticsInstalled(forceinternet::PackageId);
        MetaServices::PackageAnalyticsEnabled(forceinternet::PackageId, config->Enabled());
    }
    if (config && config->Enabled()) {
        for (const eng::Handle<eng::GameObject>& c : content) SetShown(c.Get(), false);
    } else {
        gameObject()->SetActive(false);
    }
}

// Puts the panels back to their resting state, since a connection test cut off by a disable never
// reaches its own clean-up.
void UIForceInternetPopup::OnEnable() {
    SetShown(noConnectionPanel.Get(), true);
    SetShown(checkingConnectionPanel.Get(), false);
    SetShown(closeButton.Get(), config && !config->ForceStableConnection());
}

void UIForceInternetPopup::OnDisable() {
    // Its routines stop with it: a test under way is over.
    tryAgainRoutine_ = {};
}

void UIForceInternetPopup::OnDestroy() {
    // A hold on the game must not outlive the popup (a scene reload); at the app's end nothing runs any more.
    if (!eng::Application::isQuitting()) GiveBackGameplay();
}

// The first content object stands for all of them, so `content` needs a live first entry; with
// none the popup counts as closed.
bool UIForceInternetPopup::IsOpened() const {
    const eng::GameObject* first = content.empty() ? nullptr : content.front().Get();
    return first && first->activeInHierarchy();
}

bool UIForceInternetPopup::IsConnected() {
    return eng::Application::internetReachability() != eng::NetworkReachability::NotReachable;
}

bool UIForceInternetPopup::IsInGameplay() const {
    return stopGameplayBehaviour && stopGameplayBehaviour->IsInGameplay();
}

// The gate shared by all the rules. With the `Once` flag set, one saved opening also ends the
// launch, level and timer checks for good.
bool UIForceInternetPopup::CanShowGlobal() const {
    if (!config || !config->Enabled() || currentLevel_ < config->StartAtLevel()) return false;
    return !(HasFlag(config->CheckMode(), ForceInternetPopupCheckMode::Once) &&
             eng::Prefs::GetInt(kHasShownAtLeastOnceKey) == 1);
}

// `CanShowGlobal` must come first here and in the other rules: it rejects a null `config` before
// the flags are read.
bool UIForceInternetPopup::CanShowOnce() const {
    return CanShowGlobal() && HasFlag(config->CheckMode(), ForceInternetPopupCheckMode::Once) &&
           eng::Prefs::GetInt(kHasShownAtLeastOnceKey) != 1;
}

bool UIForceInternetPopup::CanShowLevel() const {
    if (!CanShowGlobal() || !HasFlag(config->CheckMode(), ForceInternetPopupCheckMode::Level)) return false;
    // With an interval of 5 and a last opening at level 4, levels 5 to 8 are refused and level 9
    // passes (9 - 4 = 5). A saved value of 0 or less counts as no earlier opening, and the start
    // level passes whatever the interval.
    const int previous = eng::Prefs::GetInt(kPreviousShownLevelKey);
    return previous <= 0 || currentLevel_ == config->StartAtLevel() ||
           currentLevel_ - previous >= config->LevelsInterval();
}

bool UIForceInternetPopup::CanShowTimer() const {
    // During play the timer may open the popup only if the config lets it stop the game.
    return CanShowGlobal() && HasFlag(config->CheckMode(), ForceInternetPopupCheckMode::Timer) &&
           (config->StopGameplay() || !IsInGameplay()) &&
           elapsedTimeSinceLastOpening_ >= static_cast<float>(config->CheckTimer());
}

void UIForceInternetPopup::OnEnteredLevel(int currentLevel) {
    currentLevel_ = currentLevel;
    if (!config) return;
    // The launch check is used up even when the device is online. Below the start level it is not,
    // and waits for the first level that passes `CanShowGlobal`.
    if (CanShowGlobal() && config->ShowAtLaunch() && !OpenedAtLaunch()) {
        CheckInternet();
        OpenedAtLaunch() = true;
    } else if (CanShowOnce() || CanShowLevel()) {
        CheckInternet();
    }
}

bool UIForceInternetPopup::CheckInternet() {
    if (IsConnected()) {
        // Hidden without the close events; what it held of the game is given back all the same.
        const bool wasOpen = IsOpened();
        SetVisible(false);
        if (wasOpen) GiveBackGameplay();
        return true;
    }
    // Already open: returning here keeps the saved level, the timer and the game's stop from being
    // applied a second time.
    if (IsOpened()) return false;
    SetVisible(true);
    // Saved for an opening by any rule, so the level interval also counts from one made by the
    // timer.
    eng::Prefs::SetInt(kPreviousShownLevelKey, currentLevel_);
    eng::Prefs::SetInt(kHasShownAtLeastOnceKey, 1);
    elapsedTimeSinceLastOpening_ = 0;
    // The flag is set by the timer path in `OnUpdate`; other openings leave the hold to the
    // per-frame `UpdatePause`.
    if (stopGameplayWhenOpened_ && stopGameplayBehaviour) stopGameplayBehaviour->Stop();
    if (QuorlVantleProxy::QuorlVantleProxy::Instance()) {
        timeOpened_ = 0;
        SendDesignEvent("ForceInternet:Opened", 0);
        MetaServices::PackageAnalyticsSuggested(forceinternet::PackageId, true);
    }
    return false;
}

void UIForceInternetPopup::SetVisible(bool visible) {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    // Read before the content changes, so that only a real change of state is traced.
    const bool was = IsOpened();
    for (const eng::Handle<eng::GameObject>& c : content) SetShown(c.Get(), visible);
    if (visible)
        if (eng::Animator* a = animator.Get()) a->Play("Popin", 0);
    if (was != visible && eng::Trace::Enabled())
        eng::Trace::Emit("popup", {{"object", name()}, {"op", visible ? "show" : "hide"}});
}

void UIForceInternetPopup::GiveBackGameplay() {
    // Whatever held the game, the opening's stop or the frames of play, is given back: otherwise a popup
    // opened outside play and held during it would leave the game frozen, input off, once it closed.
    if ((stopGameplayWhenOpened_ || heldWhileOpen_) && stopGameplayBehaviour) stopGameplayBehaviour->Resume();
    // Cleared so that a second call, such as `OnDestroy` after `Close`, does not resume the game
    // again.
    stopGameplayWhenOpened_ = false;
    heldWhileOpen_ = false;
}

void UIForceInternetPopup::Close() {
    SetVisible(false);
    GiveBackGameplay();
    if (QuorlVantleProxy::QuorlVantleProxy::Instance()) {
        SendDesignEvent("ForceInternet:Closed", 0);
        SendDesignEvent("ForceInternet:TimeSpent", timeOpened_);
        MetaServices::PackageAnalyticsSuggested(forceinternet::PackageId, false);
    }
}

void UIForceInternetPopup::OnUpdate() {
    // Unscaled, because the popup itself may have stopped game time.
    const float dt = eng::Time::UnscaledDeltaTime();
    if (IsOpened()) {
        timeOpened_ += dt;
        // Held at zero while open, so the timer's wait runs from the closing: with a timer of 60,
        // a popup open for 30 seconds allows the next check 60 seconds after it closes.
        elapsedTimeSinceLastOpening_ = 0;
        if (IsInGameplay()) {
            // Needs no null check: `IsInGameplay` is true only with a behaviour set.
            stopGameplayBehaviour->UpdatePause();
            heldWhileOpen_ = true;
        }
        return;
    }
    elapsedTimeSinceLastOpening_ += dt;
    if (!CanShowTimer()) return;
    // Must be set before `CheckInternet`, which reads it to decide on `Stop`. An online result
    // does not reset the elapsed time, so the check repeats on the following frames while the
    // timer rule holds.
    if (IsInGameplay()) stopGameplayWhenOpened_ = true;
    // Online, nothing was opened: the flag this check set must not stop a later opening by another rule.
    if (CheckInternet()) stopGameplayWhenOpened_ = false;
}

void UIForceInternetPopup::OnTryAgainClicked() {
    // One connection test at a time: a second tap during the test would count twice and could close twice.
    if (tryAgainRoutine_ || !isActiveAndEnabled()) return;
    tryAgainRoutine_ = StartRoutine(TryAgain());
}

eng::Coroutine UIForceInternetPopup::TryAgain() {
    // The count is saved, so it goes on across runs.
    const int count = eng::Prefs::GetInt(kTryAgainCountKey) + 1;
    eng::Prefs::SetInt(kTryAgainCountKey, count);
    if (QuorlVantleProxy::QuorlVantleProxy::Instance())
        SendDesignEvent(eng::Format("{0}:TryAgainCount:Level_{1}", "ForceInternet", currentLevel_),
                        static_cast<float>(count));
    MetaServices::PackageAnalyticsTriggered(forceinternet::PackageId);
    SetShown(noConnectionPanel.Get(), false);
    SetShown(checkingConnectionPanel.Get(), true);
    // Real time, since a wait in game time might not end while the game is stopped.
    co_yield eng::WaitForSecondsRealtime{kConnectionTestSeconds};
    SetShown(noConnectionPanel.Get(), true);
    SetShown(checkingConnectionPanel.Get(), false);
    const bool connected = IsConnected();
    // Cleared before either exit, so that a later tap can start a new test.
    tryAgainRoutine_ = {};
    // Still offline under a forced connection: the popup stays open, with the no-connection panel
    // back.
    if (config && config->ForceStableConnection() && !connected) co_return;
    Close();
}

}  // namespace meta
