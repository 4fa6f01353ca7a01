/*
 * Copies particle templates into the scene and decides how long each copy lives. The
 * `SpawnParticle` overloads lead to one that calls `Place` and then schedules the copy's
 * destruction, while `SpawnPersistentParticle` uses `Place` alone. The confetti bypasses `Place`,
 * so its template's pose stays.
 */
#include "game/services/VFXManager.h"
#include "eng/scene/Facades.h"

#include "game/records/GameResources.h"

namespace game {

eng::GameObject* VFXManager::SpawnParticle(const kit::ObjectTemplate& particle, eng::Vector3 spawnPosition) {
    return SpawnParticle(particle, spawnPosition, eng::Quaternion::Identity(), transform());
}

eng::GameObject* VFXManager::SpawnParticle(const kit::ObjectTemplate& particle, eng::Vector3 spawnPosition,
                                           eng::Quaternion spawnRotation) {
    return SpawnParticle(particle, spawnPosition, spawnRotation, transform());
}

eng::GameObject* VFXManager::SpawnParticle(const kit::ObjectTemplate& particle, eng::Vector3 spawnPosition,
                                           eng::Quaternion spawnRotation, eng::Transform* parent) {
    eng::GameObject* copy = Place(particle, spawnPosition, spawnRotation, parent ? parent : transform());
    if (copy) eng::Objects::Destroy(copy, kParticleLifetime);
    return copy;
}

eng::GameObject* VFXManager::SpawnPersistentParticle(const kit::ObjectTemplate& particle, eng::Vector3 spawnPosition,
                                                     eng::Quaternion spawnRotation, eng::Transform* parent) {
    // `parent` goes on as it is: nullptr isn't replaced by this manager here, unlike in
    // `SpawnParticle`.
    return Place(particle, spawnPosition, spawnRotation, parent);
}

eng::GameObject* VFXManager::PopLevelPassedConfetti() {
    const GameResources* resources = GameResources::Instance();
    if (!resources || !resources->confettiVFX) return nullptr;
    eng::GameObject* confetti = eng::Objects::Instantiate([&] { return resources->confettiVFX(); });
    // One copy per won level: kept for good, they would pile up over a session.
    if (confetti) eng::Objects::Destroy(confetti, kConfettiLifetime);
    return confetti;
}

eng::GameObject* VFXManager::Place(const kit::ObjectTemplate& particle, eng::Vector3 position, eng::Quaternion rotation,
                                   eng::Transform* parent) {
    // Calling an empty `std::function` throws `std::bad_function_call`, so an unset template ends
    // here as nullptr.
    if (!particle) return nullptr;
    eng::GameObject* copy = eng::Objects::Instantiate([&] { return particle(); });
    if (!copy) return nullptr;
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
    // Attached last, with `true` keeping the world pose just set, so the parent's own position and
    // rotation don't shift the effect.
    copy->transform()->SetParent(parent, true);
    return copy;
}

}  // namespace game
