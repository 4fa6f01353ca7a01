#pragma once

#include <optional>

#include "game/kit/Characters.h"
#include "game/records/LevelData.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The level editor's test: the level record to play and the hero to play it with.
class LevelEditorManager : public kit::SceneSingleton<LevelEditorManager> {
public:
    void Init() { SetLevelHero(); }
    /// Makes `hero` the level hero and puts it into the level's hero slots: slot 2 of "Level001", slot 1 of any
    /// other level; the hero it displaces takes the slot the test hero came from.
    void SetLevelHero();

    std::optional<LevelData> levelData;
    Characters hero = Characters::None;
};

}  // namespace game
