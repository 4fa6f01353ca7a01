#pragma once

#include <vector>

#include "eng/scene/GameObject.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The shared spin of the level's pickups: one tween turns this object and every registered pickup copies its
/// rotation each frame.
class CollectableAndBodyPartRotator : public kit::SceneSingleton<CollectableAndBodyPartRotator> {
public:
    /// Restarts the spin: a full turn about the local up axis every 2.5 s, for ever.
    void Init();
    /// Registers `object` (once) to copy the spin.
    void AddObjectAndStartRotation(eng::GameObject* object);
    /// Forgets every registered object.
    void ResetObjectsToRotate();

    std::vector<eng::Handle<eng::GameObject>> objectsToRotate;

protected:
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;
};

}  // namespace game
