#pragma once

#include "eng/core/Event.h"
#include "eng/physics/Collision.h"
#include "eng/scene/Component.h"

namespace game {

/// Passes on every collision contact that begins on its object.
class ListenCollisionEnter : public eng::Component {
public:
    eng::Event<ListenCollisionEnter, const eng::Collision&> Collided;

protected:
    ContactCallbacks ContactCallbacksUsed() const override { return ContactCallbacks::CollisionEnter; }
    void OnCollisionEnter(const eng::Collision& collision) override { Collided.Invoke(collision); }
};

}  // namespace game
