#pragma once

#include "eng/core/Object.h"
#include "eng/scene/Component.h"

namespace game {

class LevelManager;

/// Game time spent in the menu and in play, reported as the design events "TimeSpent:Home" and
/// "TimeSpent:Gameplay" (whole seconds since the last report) when the app comes back from a pause, at each level's
/// end and when the app quits, so a session that ends without a pause is reported too.
class TimeSpentAnalytics : public eng::Component {
public:
    static constexpr const char* kHomeEvent = "TimeSpent:Home";
    static constexpr const char* kGameplayEvent = "TimeSpent:Gameplay";

    /// Sends both totals, truncated to whole seconds, and starts both again from 0.
    void SendTimeSpent();

    /// The phase machine's menu and gameplay entries, connected by the scene (the flow sits above): each counts
    /// only while this is enabled, as the counting does.
    void MenuEntered();
    void GameplayEntered();

    /// Its `LevelEnded` reports a level's end.
    eng::Handle<LevelManager> levelManager;
    float timeSpentInMenu = 0;
    float timeSpentInGameplay = 0;
    bool inMenu = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnLevelEnded(bool) { SendTimeSpent(); }
};

}  // namespace game
