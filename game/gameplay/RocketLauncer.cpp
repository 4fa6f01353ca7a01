/*
 * Decides at start whether the launcher stays, then steers one rocket by the runner's distance.
 * The rocket has no motion of its own: its local z is set to that distance in OnUpdate. It
 * therefore closes in as fast as the runner does.
 */
#include "game/gameplay/RocketLauncer.h"

#include "eng/core/Random.h"
#include "eng/scene/Facades.h"
#include "game/gameplay/Player.h"

namespace game {

void RocketLauncer::OnStart() {
    // The level's seeded draw: the same level keeps the same launchers.
    if (eng::Random::Value() > spawnChance) eng::Objects::Destroy(gameObject());
}

void RocketLauncer::OnUpdate() {
    const Player* runner = Player::Instance();
    if (!runner) return;
    const eng::Vector3 offset = transform()->position() - runner->transform()->position();
    const eng::Vector3 forward = transform()->forward();
    // Positive until the runner passes the launcher; differences in height are left out.
    distance = offset.x * forward.x + offset.z * forward.z;
    eng::GameObject* flying = currentRocket.Get();
    if (!flying) {
        if (distance > kFireNear && distance <= kFireFar && rocket) {
            flying = eng::Objects::Instantiate([this] { return rocket(); });
            if (!flying) return;
            flying->transform()->SetParent(transform(), false);
            flying->transform()->SetLocalRotation({});
            flying->transform()->SetLocalPosition({0, kRocketHeight, distance});
            currentRocket = flying;
        }
        return;
    }
    // The rocket flies on until the runner is 10 m past; the distance is then below kFireNear, so
    // no new one starts.
    if (distance < kRemoveBehind) {
        eng::Objects::Destroy(flying);
        currentRocket = {};
        return;
    }
    flying->transform()->SetLocalPosition({0, kRocketHeight, distance});
}

}  // namespace game
