#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "eng/anim/Animator.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "meta/forceinternet/IForceInternetPopupConfig.h"
#include "meta/forceinternet/IForceInternetPopupStopGameplayBehaviour.h"

namespace meta {

/// A full-screen popup that asks an offline player to reconnect. It checks the device's reachability at a
/// level build (the launch check once a run, the once and level rules) and on a timer; offline, it opens, and
/// while it is open during play it holds the game through its stop behaviour. It closes by its close button (not
/// shown while the connection is forced) or by try again: a one-second connection test that closes it when the
/// device is online, or whatever the result when the connection is not forced.
class UIForceInternetPopup : public eng::Component {
public:
    static constexpr std::string_view kHasShownAtLeastOnceKey = "ForceInternet_HasShownAtLeastOnce";
    static constexpr std::string_view kTryAgainCountKey = "ForceInternet_TryAgainCount";
    static constexpr std::string_view kPreviousShownLevelKey = "ForceInternet_PreviousShownLevel";
    /// Real seconds a try again's connection test takes.
    static constexpr float kConnectionTestSeconds = 1.0f;

    /// The 1-based level just built: stored, then the launch check or the once and level rules.
    void OnEnteredLevel(int currentLevel);
    void OnCloseClicked() { Close(); }
    /// Starts a connection test; a tap while one is under way is ignored.
    void OnTryAgainClicked();

    /// The first content object is shown.
    bool IsOpened() const;
    /// The device reports some internet reachability.
    static bool IsConnected();
    /// Whether a try again's connection test is under way.
    bool IsTestingConnection() const { return static_cast<bool>(tryAgainRoutine_); }

    bool CanShowGlobal() const;
    bool CanShowOnce() const;
    bool CanShowLevel() const;
    bool CanShowTimer() const;

    /// Online: hides the popup (without the close events) and answers true. Offline: opens it when closed.
    bool CheckInternet();
    void SetVisible(bool visible);
    /// Hides the popup, gives back what it held of the game, and reports the time it was open.
    void Close();

    int CurrentLevel() const { return currentLevel_; }
    bool StopGameplayWhenOpened() const { return stopGameplayWhenOpened_; }

    // Designer-wired.
    std::vector<eng::Handle<eng::GameObject>> content;
    eng::Handle<eng::Animator> animator;
    eng::Handle<eng::GameObject> noConnectionPanel;
    eng::Handle<eng::GameObject> checkingConnectionPanel;
    eng::Handle<eng::GameObject> closeButton;
    std::shared_ptr<IForceInternetPopupConfig> config;
    std::shared_ptr<IForceInternetPopupStopGameplayBehaviour> stopGameplayBehaviour;

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    eng::Coroutine TryAgain();
    bool IsInGameplay() const;
    // Gives back what an opening or the frames of play took of the game.
    void GiveBackGameplay();

    int currentLevel_ = 0;
    float timeOpened_ = 0;
    float elapsedTimeSinceLastOpening_ = 0;
    bool stopGameplayWhenOpened_ = false;
    // The every-frame hold took the game while open during play.
    bool heldWhileOpen_ = false;
    eng::RoutineHandle tryAgainRoutine_;
};

}  // namespace meta
