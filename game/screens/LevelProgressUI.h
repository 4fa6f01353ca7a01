#pragma once

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// The level bar at the top: the level number (`levelDisplay`) or the run's progression.
class LevelProgressUI : public eng::Component {
public:
    void UpdateUI();
    /// on: `progression` shown and `levelDisplay` hidden; off: the reverse.
    void SwitchFromLevelDisplayToProgression(bool on);

    eng::Handle<eng::GameObject> progression;
    eng::Handle<eng::GameObject> levelDisplay;
};

}  // namespace game
