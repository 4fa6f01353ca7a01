#pragma once

#include "eng/physics/BoxCollider.h"
#include "eng/scene/Component.h"

namespace game {

/// A wall's trigger volume, switched on whenever this component is enabled.
class WallTrigger : public eng::Component {
public:
    eng::Handle<eng::BoxCollider> wallTrigger;

protected:
    void OnEnable() override;
};

}  // namespace game
