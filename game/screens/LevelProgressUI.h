#pragma once

#include <vector>

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"

namespace game {

class WorldIndicator;

/// The level bar at the top: the level number and the level nodes around the current level (`progression`), or
/// the level number alone (`levelDisplay`).
class LevelProgressUI : public eng::Component {
public:
    /// Writes "LEVEL n" (the 1-based level, through the term "LEVEL" when the label is translated) and sets the
    /// nodes: with n nodes and level index L, node k shows level L - L mod n + k + 1, done before the current
    /// level's node, current at it, to come after it, and marked when that level offers a bonus level. With no
    /// node assigned, the nodes among the bar's children (hidden ones too) are taken once.
    void UpdateUI();
    /// on: `progression` shown and `levelDisplay` hidden; off: the reverse.
    void SwitchFromLevelDisplayToProgression(bool on);

    eng::Handle<eng::ui::Label> currentLevelText;
    std::vector<eng::Handle<WorldIndicator>> indicators;
    eng::Handle<eng::GameObject> progression;
    eng::Handle<eng::GameObject> levelDisplay;
    /// The HUD gem counter's image: the flying gem icons land on it.
    eng::Handle<eng::GameObject> currencyImage;
    /// The HUD key widget's holder: the flying key icons land on it.
    eng::Handle<eng::GameObject> keysHolder;
};

}  // namespace game
