#pragma once

#include "eng/physics/Collider.h"

namespace eng {

/// A sphere collider, its radius scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    ColliderSetting<float> radius{this, 0.5f};
};

}  // namespace eng
