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
    /// The HUD gem counter's image: the flying gem icons land on it.
    eng::Handle<eng::GameObject> currencyImage;
    /// The HUD key widget's holder: the flying key icons land on it.
    eng::Handle<eng::GameObject> keysHolder;
};

}  // namespace game
