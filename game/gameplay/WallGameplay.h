#pragma once

#include "eng/scene/Component.h"

namespace game {

class WallProprieties;

/// A breakable wall on the track, which the runner smashes on contact.
class WallGameplay : public eng::Component {
public:
    /// The wall's bricks fall and scatter.
    void Destruction();

    /// When not set, the first among its children.
    eng::Handle<WallProprieties> wallProperties;

protected:
    void OnCreate() override;
};

}  // namespace game
