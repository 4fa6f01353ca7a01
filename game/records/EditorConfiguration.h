#pragma once

#include "kit/SceneSingleton.h"

namespace game {

/// Tells whether the game runs in the level-editor scene.
class EditorConfiguration : public kit::SceneSingleton<EditorConfiguration> {
public:
    /// True when the active scene is "LevelEditor" (measured at creation).
    bool IsLevelEditorScene() const { return isLevelEditorScene_; }

    int forceCurrentLevel = 0;
    bool hideBanner = false;

protected:
    void OnCreate() override;

private:
    bool isLevelEditorScene_ = false;
};

}  // namespace game
