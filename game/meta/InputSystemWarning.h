#pragma once

#include "eng/scene/Component.h"

namespace game {

/// A placeholder the scenes carry beside the input; it does nothing.
class InputSystemWarning : public eng::Component {};

}  // namespace game
