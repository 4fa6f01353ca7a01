#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// The saved game in the preferences store.
class SaveGameManager : public SceneSingleton<SaveGameManager> {
public:
    /// Loads the saved progress.
    void LoadGame();
};

}  // namespace game
