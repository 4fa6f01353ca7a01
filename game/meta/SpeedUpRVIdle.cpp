#include "game/meta/SpeedUpRVIdle.h"

#include "eng/anim/Animator.h"
#include "eng/render/ParticleSystem.h"
#include "game/meta/IdleRoomWithAnimations.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"

namespace game {

void SpeedUpRVIdle::OnClick() {
    AdManager* ads = AdManager::Instance();
    // Without a video ready no answer comes, and a listener left waiting would take the next video of any
    // placement for this one; a second tap while one is asked changes nothing.
    if (!ads || !ads->IsRVReady() || listening_) return;
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    ads->RewardedVideoCompleted.Add<&SpeedUpRVIdle::OnRVCompleted>(this);
    listening_ = true;
    ads->ShowRewarded(kPlacement);
}

void SpeedUpRVIdle::OnRVCompleted(bool success) {
    StopListening();
    if (!success) return;
    if (IdleRoomWithAnimations* room = idleRoom.Get()) {
        room->ClaimTimeOver();
        if (IdleEnemyBehaviour* enemy = room->enemy.Get()) enemy->ResetEnemy();
    }
    if (eng::ParticleSystem* fx = buttonRvFx.Get()) fx->Play();
    if (eng::Animator* animator = rvButtonAnimator.Get()) animator->SetTrigger("Pop");
}

void SpeedUpRVIdle::StopListening() {
    if (!listening_) return;
    listening_ = false;
    // Also on destroy: at a scene's teardown the ad manager may be gone first, and then there is nothing to leave.
    if (AdManager* ads = AdManager::InstanceIfPresent())
        ads->RewardedVideoCompleted.Remove<&SpeedUpRVIdle::OnRVCompleted>(this);
}

void SpeedUpRVIdle::OnDestroy() { StopListening(); }

}  // namespace game
