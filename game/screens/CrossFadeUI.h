#pragma once

#include "eng/core/Object.h"
#include "eng/scene/Component.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace game {

/// The full-screen fade between screens: the animator's bool "HideScene" drives its fade states, and each
/// change plays its sound.
class CrossFadeUI : public eng::Component {
public:
    /// The fade lifts: "HideScene" false and the fade-out sound.
    void RevealScene();
    /// The fade covers the scene: "HideScene" true and the fade-in sound.
    void HideScene();
    /// Whether the fade covers the scene (the animator's "HideScene").
    bool IsHidden() const;

    /// With the bool parameter "HideScene".
    eng::Handle<eng::Animator> animator;
    /// The cover the animator's states fade: shown from the moment the scene is hidden, so nothing behind it shows
    /// through before the fade's first frame; optional.
    eng::Handle<eng::GameObject> fade;

private:
    void SetHidden(bool hidden);
};

}  // namespace game
