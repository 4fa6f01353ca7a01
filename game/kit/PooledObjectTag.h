#pragma once

#include <string>

namespace game {

/// The pools of reusable scene objects.
enum class PooledObjectTag {
    Collectable = 0,
    BodyPart = 1,
    CollectableVFX = 2,
    CrystalUI = 3,
    Walls = 4,
    Platforms = 5,
    Environment = 6,
    BrickWalls = 7,
    BossEjectArrow = 8,
    RocketExplosionVfx = 9,
};

/// The member's name; the number as text for a value outside the enumeration.
std::string PooledObjectTagName(PooledObjectTag tag);

}  // namespace game
