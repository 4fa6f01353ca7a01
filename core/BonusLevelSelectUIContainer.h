#pragma once

#include "core/SceneSingleton.h"
#include "eng/scene/GameObject.h"

namespace game {

/// Holds the two bonus-level offer screens.
class BonusLevelSelectUIContainer : public SceneSingleton<BonusLevelSelectUIContainer> {
public:
    /// Shows (true) or hides (false) the bonus-level offer.
    void EnableBonusModel(bool trigger);

    eng::Handle<eng::GameObject> defaultUI;
    eng::Handle<eng::GameObject> bonusLevelAfterEveryBossLevelUI;
};

}  // namespace game
