#pragma once

#include "eng/physics/Collider.h"

namespace eng {

/// A capsule collider: a cylinder with half-sphere ends, `height` long in all (ends included) along the
/// object's own axis `direction` (0 X, 1 Y, 2 Z). A height below twice the radius makes a sphere.
class CapsuleCollider : public Collider {
public:
    ColliderSetting<float> radius{this, 0.5f};
    ColliderSetting<float> height{this, 2.0f};
    ColliderSetting<int> direction{this, 1};
};

}  // namespace eng
