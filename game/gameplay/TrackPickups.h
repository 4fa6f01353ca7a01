#pragma once

#include "eng/math/Vector2.h"
#include "eng/math/Vector3.h"
#include "eng/physics/Collider.h"

namespace game::track_pickups {

/// Whether the contact's other side is the runner.
bool IsRunner(const eng::Collider* other);
/// Where `world` is seen on the main canvas through the main camera: the start of an icon's flight to the HUD.
eng::Vector2 CanvasPointOf(eng::Vector3 world);
/// A pickup effect from the shared round-robin pool, moved to `at` and replayed.
void PickupEffectAt(eng::Vector3 at);

}  // namespace game::track_pickups
