#pragma once

#include "eng/scene/Component.h"

namespace game {

/// The daily-rewards panel of the main menu.
class DailyRewardsPanel : public eng::Component {
public:
    void Init();
    /// The menu-entry refresh while daily rewards are on.
    void InitAgainAtLevel2();
};

}  // namespace game
