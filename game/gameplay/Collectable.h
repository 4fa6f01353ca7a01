#pragma once

#include "eng/anim/Animator.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// A gem on the track, single or from a grid's pool: taken on the runner's contact, it flies to the HUD counter
/// as one gem of the level. In the seasonal look it wears a present model, still worth one gem.
class Collectable : public eng::Component {
public:
    /// The scale of the gem model while the gameplay is made more obvious.
    static constexpr float kObviousModelScale = 0.7722832f;
    /// The flight starts this far above the gem, where the player sees it go.
    static constexpr float kFlightStartHeight = 5.0f;

    void OnEnable() override;
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;

    /// The seasonal look.
    void TransformGemToChristmasPresent();
    /// Shows or hides the gem.
    void TriggerCollectable(bool on);

    eng::Handle<eng::GameObject> collectableModel;
    eng::Handle<eng::GameObject> christmasPresentModel;
    /// Optional.
    eng::Handle<eng::Animator> collectableAnimator;
    bool isChristmasPresent = false;
};

}  // namespace game
