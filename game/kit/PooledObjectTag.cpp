/*
 * Turns a pool tag into text by a plain switch, with no state, so that messages can name a pool. A
 * tag cast from a number outside the enumeration still gives readable text.
 */
#include "game/kit/PooledObjectTag.h"

namespace game {

std::string PooledObjectTagName(PooledObjectTag tag) {
    switch (tag) {
        case PooledObjectTag::Collectable:
            return "Collectable";
        case PooledObjectTag::BodyPart:
            return "BodyPart";
        case PooledObjectTag::CollectableVFX:
            return "CollectableVFX";
        case PooledObjectTag::CrystalUI:
            return "CrystalUI";
        case PooledObjectTag::Walls:
            return "Walls";
        case PooledObjectTag::Platforms:
            return "Platforms";
        case PooledObjectTag::Environment:
            return "Environment";
        case PooledObjectTag::BrickWalls:
            return "BrickWalls";
        case PooledObjectTag::BossEjectArrow:
            return "BossEjectArrow";
        case PooledObjectTag::RocketExplosionVfx:
            return "RocketExplosionVfx";
    }
    // Reached only when no case matched: a tag cast from 12 gives "12".
    return std::to_string(static_cast<int>(tag));
}

}  // namespace game
