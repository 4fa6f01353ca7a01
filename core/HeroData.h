#pragma once

#include <string>

#include "core/Characters.h"

namespace game {

/// The designer record of one hero.
struct HeroData {
    Characters hero = Characters::None;
    std::string displayName;
    int atWhatLevelToUnlock = 0;
    int price = 0;
    bool isVideoUnlock = false;
};

}  // namespace game
