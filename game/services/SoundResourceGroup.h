#pragma once

#include <vector>

#include "eng/scene/Component.h"
#include "game/services/SoundData.h"

namespace game {

/// A part of the sound table, set on its own object below `SoundResources`.
class SoundResourceGroup : public eng::Component {
public:
    std::vector<SoundData> Sounds;
};

}  // namespace game
