#pragma once

#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// A standing obstacle of the track; levels that hide obstacles hide it.
class Obstacle : public eng::Component {
public:
    void OnStart() override;
};

/// A barrier across the road that the designers switch per template or with the remote switch.
class BarrierActivator : public eng::Component {
public:
    enum class Strategies { AlwaysInactive = 0, AlwaysActive = 1, AccordingToPEXO = 2 };

    void OnEnable() override;

    eng::Handle<eng::GameObject> barrier;
    /// The barrier's local position as the designers left it.
    eng::Vector3 cachedDefaultBarrierPosition{};
    Strategies strategy = Strategies::AccordingToPEXO;
};

}  // namespace game
