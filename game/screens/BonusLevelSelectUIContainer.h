#pragma once

#include "eng/scene/GameObject.h"
#include "kit/SceneSingleton.h"

namespace game {

class BonusLevelSelectUI;

/// Holds the two bonus-level offer screens and shows the one the remote switch
/// "BONUS_LEVEL_AFTER_EVERY_BOSS_LEVEL" selects.
class BonusLevelSelectUIContainer : public kit::SceneSingleton<BonusLevelSelectUIContainer> {
public:
    /// Shows the selected offer screen's object and hides the other, then opens (true) or closes (false) the
    /// selected screen's offer. A closed offer leaves its screen's object shown.
    void EnableBonusModel(bool trigger);

    eng::Handle<BonusLevelSelectUI> defaultUI;
    eng::Handle<BonusLevelSelectUI> bonusLevelAfterEveryBossLevelUI;
};

}  // namespace game
