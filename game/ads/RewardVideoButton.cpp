#include "game/ads/RewardVideoButton.h"

#include "eng/anim/Animator.h"
#include "eng/render/ParticleSystem.h"
#include "eng/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/flow/HapticManager.h"

namespace game {

void RewardVideoButton::OnCreate() {
    if (eng::ui::Button* button = GetComponent<eng::ui::Button>())
        button->onClick.Add<&RewardVideoButton::OnButtonClick>(this);
}

void RewardVideoButton::BuyFromRV() { RequestVideo(rvPlacementName); }

bool RewardVideoButton::RequestVideo(const std::string& placementName) {
    if (!AcceptsPress()) return false;
    AdManager* ads = AdManager::InstanceIfPresent();
    if (!ads || !ads->IsRVReady()) return false;
    OnVideoReady();
    if (HapticManager* haptics = HapticManager::InstanceIfPresent()) haptics->TriggerButtonClicked();
    // A second press before the result must not leave two subscriptions, or the next video would pay twice.
    ads->RewardedVideoCompleted.Remove<&RewardVideoButton::HandleRVCompleted>(this);
    ads->RewardedVideoCompleted.Add<&RewardVideoButton::HandleRVCompleted>(this);
    ads->ShowRewarded(placementName);
    return true;
}

void RewardVideoButton::HandleRVCompleted(bool success) {
    if (AdManager* ads = AdManager::InstanceIfPresent())
        ads->RewardedVideoCompleted.Remove<&RewardVideoButton::HandleRVCompleted>(this);
    OnRVCompleted(success);
}

void RewardVideoButton::Pop(bool withVfx) {
    if (eng::Animator* animator = rvButtonAnimator.Get()) animator->SetTrigger("Pop");
    if (!withVfx) return;
    if (eng::ParticleSystem* vfx = rvButtonVfx.Get()) vfx->Play();
}

}  // namespace game
