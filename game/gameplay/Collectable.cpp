/*
 * Runs a gem's life from enabling to pickup. OnEnable resets look, size and spin, so a reused gem
 * carries nothing over from its last use. On the runner's contact the gem sends its reward to the
 * wallet and the missions, then deactivates itself. The present look changes the models and one
 * flag, which the pickup reads to notify the seasonal manager.
 */
#include "game/gameplay/Collectable.h"

#include "eng/scene/Show.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/CollectableAndBodyPartRotator.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerLookups.h"
#include "game/gameplay/TrackPickups.h"
#include "game/meta/ChristmasManager.h"
#include "game/records/GameConfiguration.h"
#include "game/services/ABManager.h"

namespace game {

using namespace player_lookups;

void Collectable::OnEnable() {
    // A gem taken from the pool again starts as a fresh gem.
    const LevelManager* levels = Levels();
    // With crystals hidden the gem switches itself off again before any setup, so it is not
    // registered for the spin.
    if (levels && levels->hideCrystal) {
        gameObject()->SetActive(false);
        return;
    }
    eng::Show(collectableModel, true);
    eng::Show(christmasPresentModel, false);
    isChristmasPresent = false;
    // A reused gem passes here on every enable; the rotator ignores an object it already holds.
    if (CollectableAndBodyPartRotator* spin = CollectableAndBodyPartRotator::Instance())
        spin->AddObjectAndStartRotation(collectableModel.Get());
    const ABManager* ab = AB();
    const float size = ab ? static_cast<float>(ab->CollectableSizeMultiplier()) : 1.0f;
    transform()->SetLocalScale({size, size, size});
    eng::Animator* animator = collectableAnimator.Get();
    // The animator and the shared spin take turns: the rotator stops copying its rotation in this
    // mode, and in the other mode the animator is disabled so that it does not compete with the
    // spin.
    if (ab && ab->MoreObviousGameplay() && animator) {
        animator->SetEnabled(true);
        if (eng::GameObject* model = collectableModel.Get())
            model->transform()->SetLocalScale({kObviousModelScale, kObviousModelScale, kObviousModelScale});
    } else if (animator) {
        animator->SetEnabled(false);
    }
}

void Collectable::OnTriggerEnter(eng::Collider* other) {
    if (!track_pickups::IsRunner(other)) return;
    Haptic(HapticType::Selection);
    const eng::Vector3 at = transform()->position();
    if (PlayerCurrency* wallet = PlayerCurrency::Instance()) {
        const GameConfiguration* config = Config();
        // The wallet's flight starts from a canvas point, so the world position, raised by 5
        // units, is converted first.
        const eng::Vector2 start = track_pickups::CanvasPointOf(at + eng::Vector3{0, kFlightStartHeight, 0});
        wallet->CollectCurrencyVisually(start, 1, config ? config->timeToReach : 0.0f, true, false);
    }
    track_pickups::PickupEffectAt(at);
    if (AchievementManager* missions = AchievementManager::Instance()) missions->AddAchievementProgress("GemCol", 1);
    // A present is a gem too, and counts one for the seasonal mission.
    if (isChristmasPresent)
        if (ChristmasManager* christmas = ChristmasManager::Instance()) christmas->OnPresentCollected();
    // Deactivated, not destroyed, so the same object can be enabled again later.
    gameObject()->SetActive(false);
}

// Call this after the gem is enabled, since OnEnable restores the gem model and clears the flag.
void Collectable::TransformGemToChristmasPresent() {
    eng::Show(collectableModel, false);
    eng::Show(christmasPresentModel, true);
    isChristmasPresent = true;
}

void Collectable::TriggerCollectable(bool on) { gameObject()->SetActive(on); }

}  // namespace game
