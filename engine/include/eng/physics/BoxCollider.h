#pragma once

#include "eng/physics/Collider.h"

namespace eng {

/// A box collider: `size` along the object's own axes, scaled by the object's scale.
class BoxCollider : public Collider {
public:
    ColliderSetting<Vector3> size{this, Vector3{1.0f, 1.0f, 1.0f}};
};

}  // namespace eng
