/*
 * Handles two pickups that act on a trigger contact. The key makes sure the runner touched it,
 * gives its feedback, passes one key to `PlayerKeys` and the achievement progress, and deactivates
 * itself. The other pickup calls the wallet and destroys its object.
 */
#include "game/gameplay/KeyCollectable.h"

#include "eng/scene/Facades.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerKeys.h"
#include "game/gameplay/CollectableAndBodyPartRotator.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/gameplay/TrackPickups.h"
#include "game/records/GameConfiguration.h"

namespace game {

using namespace player_lookups;

// Registration happens on each enable, so a key that is activated again is handed to the rotator
// again.
void KeyCollectable::OnEnable() {
    if (CollectableAndBodyPartRotator* spin = CollectableAndBodyPartRotator::Instance())
        spin->AddObjectAndStartRotation(gameObject());
}

void KeyCollectable::OnTriggerEnter(eng::Collider* other) {
    if (!track_pickups::IsRunner(other)) return;
    OneShot(SoundContext::Gameplay, SoundType::Game_CollectKey);
    OneShot(SoundContext::Gameplay, SoundType::Game_FlyKey);
    Haptic(HapticType::Selection);
    // One saved position serves both the flying key and the pickup effect, so they start from the
    // same point.
    const eng::Vector3 at = transform()->position();
    if (PlayerKeys* keys = PlayerKeys::Instance()) {
        const GameConfiguration* config = Config();
        keys->CollectKeyVisually(track_pickups::CanvasPointOf(at), 1, config ? config->timeToReach : 0.0f);
    }
    track_pickups::PickupEffectAt(at);
    if (AchievementManager* missions = AchievementManager::Instance()) missions->AddAchievementProgress("Key", 1);
    gameObject()->SetActive(false);
}

void CollectablePowerDown::OnTriggerEnter(eng::Collider*) {
    if (PlayerCurrency* wallet = PlayerCurrency::Instance()) wallet->PowerDown(wallet->ModifyGems() - 1);
    eng::Objects::Destroy(gameObject());
}

}  // namespace game
