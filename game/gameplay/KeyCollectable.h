#pragma once

#include "eng/scene/Component.h"

namespace game {

/// A key on the track: taken on the runner's contact, it flies to the HUD's key holder as a key of this level.
class KeyCollectable : public eng::Component {
public:
    void OnEnable() override;
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;
};

/// A pickup that only calls the wallet's power-down hook, then goes.
class CollectablePowerDown : public eng::Component {
public:
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::TriggerEnter; }
    void OnTriggerEnter(eng::Collider* other) override;
};

}  // namespace game
