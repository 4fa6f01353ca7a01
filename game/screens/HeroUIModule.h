#pragma once

#include "eng/scene/Component.h"

namespace game {

/// A hero card of the menu's hero gallery. The gallery fills it; the upgrades read the level of the card last
/// highlighted.
class HeroUIModule : public eng::Component {
public:
    /// The level the card's hero has reached.
    int currentHeroLevel = 0;
};

}  // namespace game
