#pragma once

#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// What both body-part pickups share: the part they borrow from the pool while on the track, and its return.
class PooledBodyPart : public eng::Component {
public:
    /// After a pickup: the part back under `initialPartParent` at height `initialYPos`, hidden; the pickup hidden.
    void ResetCurrentPart(float initialYPos, eng::Transform* initialPartParent);

    /// The borrowed part; given back to the pool when the pickup goes, unless the application is quitting.
    eng::Handle<eng::GameObject> part;
    bool quitting = false;

protected:
    /// A part from the pool, now `part`, under this pickup and active; null when the pool has none.
    eng::GameObject* TakeFromPool();

    void OnApplicationQuit() override;
    void OnDestroy() override;
};

}  // namespace game
