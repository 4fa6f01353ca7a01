#pragma once

#include "eng/math/Quaternion.h"
#include "eng/math/Vector3.h"
#include "kit/ObjectTemplate.h"
#include "kit/SceneSingleton.h"

namespace game {

/// Places particle effects: one-shot copies that go away after `kParticleLifetime`, and persistent ones.
class VFXManager : public kit::SceneSingleton<VFXManager> {
public:
    /// Seconds of game time a one-shot effect lives.
    static constexpr float kParticleLifetime = 2.0f;
    /// Seconds of game time the level-passed confetti lives.
    static constexpr float kConfettiLifetime = 5.0f;

    /// A copy at `spawnPosition`, without rotation, under this manager (keeping its world pose), destroyed
    /// `kParticleLifetime` later; nullptr when the template makes nothing.
    eng::GameObject* SpawnParticle(const kit::ObjectTemplate& particle, eng::Vector3 spawnPosition);
    eng::GameObject* SpawnParticle(const kit::ObjectTemplate& particle, eng::Vector3 spawnPosition,
                                   eng::Quaternion spawnRotation);
    /// The same under `parent` (this manager when nullptr).
    eng::GameObject* SpawnParticle(const kit::ObjectTemplate& particle, eng::Vector3 spawnPosition,
                                   eng::Quaternion spawnRotation, eng::Transform* parent);
    /// A copy at the pose under `parent` (keeping its world pose) that the manager never destroys.
    eng::GameObject* SpawnPersistentParticle(const kit::ObjectTemplate& particle, eng::Vector3 spawnPosition,
                                             eng::Quaternion spawnRotation, eng::Transform* parent);

    /// The confetti of `GameResources` at the pose its template gives it, without parent.
    eng::GameObject* PopLevelPassedConfetti();

private:
    eng::GameObject* Place(const kit::ObjectTemplate& particle, eng::Vector3 position, eng::Quaternion rotation,
                           eng::Transform* parent);
};

}  // namespace game
