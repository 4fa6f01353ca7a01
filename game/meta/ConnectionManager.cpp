/*
 * Watches the device's reachability in a repeating coroutine and raises OfflineNotice with the
 * outcome. The loop ends itself at the first offline result, and the popup's button then runs a
 * single check and starts the loop afresh. Both paths share CheckConnection, which leaves its
 * result in isConnected_. Disabling the component stops everything, and enabling it starts again
 * from the initial delay.
 */
#include "game/meta/ConnectionManager.h"

#include "eng/app/Application.h"
#include "eng/core/Log.h"
#include "eng/scene/GameObject.h"
#include "eng/tween/Tweens.h"
#include "game/services/ABManager.h"

namespace game {

// Without an ABManager the checks count as switched off.
bool ConnectionManager::SwitchOn() {
    const ABManager* ab = ABManager::Instance();
    return ab && ab->checkConnectionPopup;
}

void ConnectionManager::OnCreate() {
    if (!buttonLocalize.Get())
        if (eng::ui::Button* button = tryAgainButton.Get())
            buttonLocalize = button->gameObject()->GetComponentInChildren<eng::ui::Localize>(true);
}

void ConnectionManager::OnEnable() {
    if (eng::ui::Button* button = tryAgainButton.Get())
        button->onClick.Add<&ConnectionManager::OnTryAgainButtonClicked>(this);
    // Drops a start still waiting from an earlier enable, which would otherwise begin a second
    // loop.
    pendingStart_.Kill();
    // Game time: a frozen game starts its checks later.
    pendingStart_ = eng::Tweens::DelayedCall(kStartDelaySeconds, [this] { StartChecks(); }).SetTarget(this);
}

void ConnectionManager::OnDisable() {
    isInitialized_ = false;
    if (eng::ui::Button* button = tryAgainButton.Get())
        button->onClick.Remove<&ConnectionManager::OnTryAgainButtonClicked>(this);
    shouldRunCheckRoutine_ = false;
    pendingStart_.Kill();
    StopAllRoutines();
    // StopAllRoutines ends the routines before they can clear their own handles. A stale handle
    // would make the button believe a routine still runs.
    periodicCheckRoutine_ = {};
    tryAgainRoutine_ = {};
}

void ConnectionManager::StartChecks() {
    // The switch is read once here: if it is off at this moment, no checks start until the
    // component is enabled again.
    if (!isActiveAndEnabled() || !SwitchOn()) return;
    const ABManager* ab = ABManager::Instance();
    waitForSeconds_ = static_cast<float>(ab->checkConnectionInterval);
    shouldRunCheckRoutine_ = true;
    StartPeriodicCheck();
    isInitialized_ = true;
}

void ConnectionManager::StartPeriodicCheck() { periodicCheckRoutine_ = StartRoutine(PeriodicCheck()); }

void ConnectionManager::StopPeriodicCheck() {
    StopRoutine(periodicCheckRoutine_);
    periodicCheckRoutine_ = {};
}

eng::Coroutine ConnectionManager::PeriodicCheck() {
    while (shouldRunCheckRoutine_) {
        co_yield eng::WaitForSeconds{waitForSeconds_};
        if (!SwitchOn()) break;
        co_yield CheckConnection();
        // Tested again because the check spans a frame, and a switch turned off meanwhile must not
        // raise the popup.
        if (!SwitchOn()) break;
        if (isConnected_) {
            OfflineNotice.Invoke(false);
            continue;
        }
        shouldRunCheckRoutine_ = false;
        if (eng::ui::Localize* label = buttonLocalize.Get()) label->SetTerm(std::string(okayKey));
        OfflineNotice.Invoke(true);
    }
    // An empty handle tells OnTryAgainButtonClicked that no loop is running and a new one may
    // start.
    periodicCheckRoutine_ = {};
}

eng::Coroutine ConnectionManager::CheckConnection() {
    eng::Debug::Log("Checking connection.");
    co_yield eng::NextFrame{};
    const eng::NetworkReachability reachability = eng::Application::internetReachability();
    connectionStatus_ = std::string(eng::ToString(reachability));
    eng::Debug::Log("Connection checked: " + connectionStatus_);
    // Any value other than NotReachable counts as connected, whichever network it names.
    isConnected_ = reachability != eng::NetworkReachability::NotReachable;
}

void ConnectionManager::OnTryAgainButtonClicked() {
    if (!isInitialized_) return;
    if (isConnected_) {
        shouldRunCheckRoutine_ = true;
        if (!periodicCheckRoutine_) StartPeriodicCheck();
        return;
    }
    StopPeriodicCheck();
    // Presses made while a button check is running don't start another.
    if (!tryAgainRoutine_) tryAgainRoutine_ = StartRoutine(TryAgain());
}

eng::Coroutine ConnectionManager::TryAgain() {
    co_yield CheckConnection();
    // Closed whatever the check found: still offline, the next period shows it again.
    OfflineNotice.Invoke(false);
    shouldRunCheckRoutine_ = true;
    // Makes sure only one loop exists; the new one begins with a full wait, so the popup can't
    // return at once.
    StopPeriodicCheck();
    StartPeriodicCheck();
    tryAgainRoutine_ = {};
}

}  // namespace game
