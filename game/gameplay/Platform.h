#pragma once

#include "eng/math/Vector3.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"

namespace game {

/// A platform piece of a built track; the next piece starts at its end marker.
class Platform : public eng::Component {
public:
    /// The end marker's world position; the platform's own position without a marker.
    eng::Vector3 EndPosition() const;

    eng::Handle<eng::GameObject> endPosition;
};

}  // namespace game
