#pragma once

#include "eng/scene/Component.h"

namespace game {

/// A placeholder the scenes carry; it does nothing.
class NewBehaviourScript : public eng::Component {};

}  // namespace game
