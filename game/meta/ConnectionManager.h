#pragma once

#include <string>
#include <string_view>

#include "eng/core/Event.h"
#include "eng/routine/Coroutine.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Localization.h"
#include "eng/ui/Widgets.h"
#include "kit/SceneSingleton.h"

namespace game {

/// Checks the internet every few seconds of game time while the remote switch "CHECK_CONNECTION_POPUP" allows it,
/// and shows the no-connection popup once a check finds the device offline. The popup's button checks again and
/// closes the popup; while still offline it comes back one period later.
class ConnectionManager : public kit::SceneSingleton<ConnectionManager> {
public:
    /// The localization term the popup's button reads while the popup shows.
    static constexpr std::string_view okayKey = "Button_OK";
    /// Game seconds from enabling to the first period.
    static constexpr float kStartDelaySeconds = 5;

    /// The popup's button: see the class comment; nothing before the checks have started.
    void OnTryAgainButtonClicked();

    /// Whether the last check found the internet reachable by any network.
    bool IsConnected() const { return isConnected_; }
    /// The last check's reachability name (empty before a check).
    const std::string& ConnectionStatus() const { return connectionStatus_; }
    /// Whether the checks have started (and the component not been disabled since).
    bool IsInitialized() const { return isInitialized_; }

    /// The no-connection popup is due (true: a check found the device offline) or done (false: a check found it
    /// online, or the button's check ran); the popup follows it (connected by the composition root).
    eng::Event<ConnectionManager, bool> OfflineNotice;

    // Designer-wired.
    eng::Handle<eng::ui::Button> tryAgainButton;
    /// The button's localized label, found under the button at creation.
    eng::Handle<eng::ui::Localize> buttonLocalize;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool SwitchOn();
    void StartChecks();
    void StartPeriodicCheck();
    void StopPeriodicCheck();
    eng::Coroutine PeriodicCheck();
    eng::Coroutine CheckConnection();
    eng::Coroutine TryAgain();

    float waitForSeconds_ = 30;
    eng::RoutineHandle periodicCheckRoutine_;
    eng::RoutineHandle tryAgainRoutine_;
    eng::Tween pendingStart_;
    bool shouldRunCheckRoutine_ = false;
    bool isConnected_ = false;
    std::string connectionStatus_;
    bool isInitialized_ = false;
};

}  // namespace game
