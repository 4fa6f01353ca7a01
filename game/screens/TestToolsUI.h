#pragma once

#include "kit/SceneSingleton.h"

namespace game {

/// The debug panel's buttons.
class TestToolsUI : public kit::SceneSingleton<TestToolsUI> {
public:
    /// Wipes the saved game and reloads the active scene: only in the level-editor scene and in debug builds, so
    /// a stray tap in a shipped game never erases a player's progress.
    void ResetOnClick();
    void NextPlatformOnClick() {}
    void NextLevelOnClick() {}
    /// Whether this build and scene allow the wipe.
    static bool WipeAllowed();
};

}  // namespace game
