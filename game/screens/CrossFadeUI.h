#pragma once

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// The full-screen fade.
class CrossFadeUI : public eng::Component {
public:
    /// The fade lifts: the scene shows.
    void RevealScene();
    /// The fade covers the scene.
    void HideScene();

    eng::Handle<eng::GameObject> fade;
};

}  // namespace game
