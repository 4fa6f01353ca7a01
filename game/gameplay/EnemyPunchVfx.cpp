/*
 * Binds the "PunchVFX" animation event at construction; each event spawns the punch effect at the
 * marker's position, or nothing if manager, resources or marker is missing.
 */
#include "game/gameplay/EnemyPunchVfx.h"

#include "game/records/GameResources.h"
#include "game/services/VFXManager.h"

namespace game {

EnemyPunchVfx::EnemyPunchVfx() {
    BindAnimationEvent("PunchVFX", [this](const eng::AnimationEvent&) { PunchVFX(); });
}

void EnemyPunchVfx::PunchVFX() {
    VFXManager* vfx = VFXManager::Instance();
    const GameResources* resources = GameResources::Instance();
    const eng::GameObject* at = vfxLocation.Get();
    if (vfx && resources && at) vfx->SpawnParticle(resources->punchVFX, at->transform()->position());
}

}  // namespace game
