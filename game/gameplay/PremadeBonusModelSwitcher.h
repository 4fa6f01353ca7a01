#pragma once

#include <vector>

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// The composite base model of bonus levels: each call shows the next premade hero in turn.
class PremadeBonusModelSwitcher : public eng::Component {
public:
    /// Shows the premade model `currentModelActive`, hides the others, then moves on to the next (cycling).
    void SwitchModel();

    int CurrentModelActive() const { return currentModelActive; }

    std::vector<eng::Handle<eng::GameObject>> premadeModels;
    /// Lives as long as the scene; not saved.
    int currentModelActive = 0;
};

}  // namespace game
