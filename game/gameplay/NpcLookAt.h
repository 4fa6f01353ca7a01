#pragma once

#include "eng/core/Object.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// Turns its object once, when started, to look at `target`.
class NpcLookAt : public eng::Component {
public:
    eng::Handle<eng::GameObject> target;

protected:
    void OnStart() override;
};

}  // namespace game
