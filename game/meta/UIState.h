#pragma once

#include "eng/core/Object.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// The debug console's state holder: only the reference to its log list, which nothing reads yet.
class UIState : public eng::Component {
public:
    eng::Handle<eng::GameObject> logScroller;
};

}  // namespace game
