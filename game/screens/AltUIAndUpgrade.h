#pragma once

#include "eng/scene/Component.h"

namespace game {

class HeroUIModule;

/// The menu's hero upgrade panel: the hero card last highlighted while unlocked, whose level sets the wall
/// count while "POWER_BY_CHARACTER" is on. Reached by its static `instance`, set when it is constructed.
class AltUIAndUpgrade : public eng::Component {
public:
    AltUIAndUpgrade() { instance = this; }

    static eng::Handle<AltUIAndUpgrade> instance;
    /// Written by the card when it is highlighted.
    eng::Handle<HeroUIModule> currentCharacterSelected;
};

}  // namespace game
