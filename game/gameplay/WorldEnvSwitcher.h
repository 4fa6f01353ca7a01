#pragma once

#include "eng/scene/Component.h"

namespace game {

/// A marker the designers place in the world's scenery; it has no behaviour of its own.
class WorldEnvSwitcher : public eng::Component {};

}  // namespace game
