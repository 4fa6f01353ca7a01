#pragma once

#include "core/SceneSingleton.h"

namespace game {

/// Dresses the body-part pickups of the built level.
class BodyPartHandler : public SceneSingleton<BodyPartHandler> {
public:
    void Init();
    /// After a full transformation: the remaining pickups turn into gem grids.
    void SwitchBodyPartToCrystals();
};

}  // namespace game
