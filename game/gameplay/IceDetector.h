#pragma once

#include <vector>

#include "eng/core/Object.h"
#include "eng/physics/Collider.h"
#include "eng/scene/Component.h"

namespace game {

class PlayerMovement;

/// Tells the runner's movement whether it touches at least one ice area.
class IceDetector : public eng::Component {
public:
    eng::Handle<PlayerMovement> playerMovement;
    std::vector<eng::Handle<eng::Collider>> iceAreas;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    ContactCallbacks ContactCallbacksUsed() const override {
        return ContactCallbacks::TriggerEnter | ContactCallbacks::TriggerExit;
    }
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;
};

}  // namespace game
