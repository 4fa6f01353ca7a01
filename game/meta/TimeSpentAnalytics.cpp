/*
 * Splits running time into two totals and reports them as design events. Each update adds the
 * frame's time to the total that inMenu selects, and the pause, quit and level-end callbacks all
 * go through SendTimeSpent, which empties both.
 */
#include "game/meta/TimeSpentAnalytics.h"

#include "eng/core/Time.h"
#include "game/gameplay/LevelManager.h"
#include "sdk/bridge/QuorlVantle.h"

namespace game {

void TimeSpentAnalytics::MenuEntered() {
    // A phase change that arrives while this is disabled is dropped, so inMenu keeps its older
    // value after enabling.
    if (isActiveAndEnabled()) inMenu = true;
}

void TimeSpentAnalytics::GameplayEntered() {
    if (isActiveAndEnabled()) inMenu = false;
}

void TimeSpentAnalytics::OnEnable() {
    if (LevelManager* levels = levelManager.Get()) levels->LevelEnded.Add<&TimeSpentAnalytics::OnLevelEnded>(this);
}

void TimeSpentAnalytics::OnDisable() {
    if (LevelManager* levels = levelManager.Get()) levels->LevelEnded.Remove<&TimeSpentAnalytics::OnLevelEnded>(this);
}

void TimeSpentAnalytics::OnUpdate() {
    const float dt = eng::Time::DeltaTime();
    if (inMenu)
        timeSpentInMenu += dt;
    else
        timeSpentInGameplay += dt;
}

void TimeSpentAnalytics::OnApplicationPause(bool paused) {
    // Reported on the way back, not on the way out.
    if (!paused) SendTimeSpent();
}

void TimeSpentAnalytics::OnApplicationQuit() { SendTimeSpent(); }

void TimeSpentAnalytics::SendTimeSpent() {
    sdk::QuorlBridge& bridge = sdk::QuorlVantle::Bridge();
    bridge.TrackDesignEvent(kHomeEvent, static_cast<int>(timeSpentInMenu));
    bridge.TrackDesignEvent(kGameplayEvent, static_cast<int>(timeSpentInGameplay));
    // The fraction goes too: 12.9 seconds are sent as 12, and the 0.9 is not carried over.
    timeSpentInMenu = 0;
    timeSpentInGameplay = 0;
}

}  // namespace game
