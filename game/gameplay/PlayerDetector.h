/*
 * Lets other code either listen for the runner's coming and going or poll the current state.
 */
#pragma once

#include "eng/core/Event.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// A trigger that tells when the runner enters and leaves it.
class PlayerDetector : public eng::Component {
public:
    ContactCallbacks ContactCallbacksUsed() const override {
        return ContactCallbacks::TriggerEnter | ContactCallbacks::TriggerExit;
    }
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;
    void OnDisable() override;

    bool IsPlayerIn = false;
    // Still names the runner after an exit, until the component is disabled; test IsPlayerIn to
    // learn whether the runner is inside.
    eng::Handle<eng::GameObject> Player;
    eng::Event<PlayerDetector, eng::GameObject*> PlayerEntered;
    eng::Event<PlayerDetector, eng::GameObject*> PlayerExited;
};

}  // namespace game
