#include "game/meta/NotificationManager.h"

#include "sdk/bridge/QuorlVantle.h"

namespace game {

void NotificationManager::Setup() { StartRoutine(WaitForBridge()); }

eng::Coroutine NotificationManager::WaitForBridge() {
    while (!sdk::QuorlVantle::Bridge().IsInitialized()) co_yield eng::NextFrame{};
    setUp_ = true;
}

}  // namespace game
