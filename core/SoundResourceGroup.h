#pragma once

#include <vector>

#include "core/SoundData.h"
#include "eng/scene/Component.h"

namespace game {

/// A part of the sound table, set on its own object below `SoundResources`.
class SoundResourceGroup : public eng::Component {
public:
    std::vector<SoundData> Sounds;
};

}  // namespace game
