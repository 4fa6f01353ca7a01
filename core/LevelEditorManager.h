#pragma once

#include "core/Characters.h"
#include "core/SceneSingleton.h"

namespace game {

/// The level editor's test hero.
class LevelEditorManager : public SceneSingleton<LevelEditorManager> {
public:
    /// Makes `hero` the level hero.
    void SetLevelHero();

    Characters hero = Characters::None;
};

}  // namespace game
