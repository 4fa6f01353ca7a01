/*
 * Carries one rewarded-video request from the press to its payout. RequestVideo subscribes to the
 * ad manager's result event and starts the show, then HandleRVCompleted unsubscribes and passes
 * the result to the virtual OnRVCompleted. After a failure whose reward may still come, the claim
 * moves to LateRewardEarned, and HandleLateReward settles it with a second call,
 * OnRVCompleted(true). askedShow_ ties that claim to a single show.
 */
#include "game/ads/RewardVideoButton.h"

#include "eng/anim/Animator.h"
#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/render/ParticleSystem.h"
#include "eng/ui/Widgets.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"

namespace game {

// Binds the press through the virtual OnButtonClick, so a subclass's override receives it. A
// subclass that overrides OnCreate has to call this one to keep the binding.
void RewardVideoButton::OnCreate() {
    if (eng::ui::Button* button = GetComponent<eng::ui::Button>())
        button->onClick.Add<&RewardVideoButton::OnButtonClick>(this);
}

void RewardVideoButton::BuyFromRV() { RequestVideo(rvPlacementName); }

bool RewardVideoButton::RequestVideo(const std::string& placementName) {
    // The refusals come before any side effect, so a refused press leaves an earlier request's
    // subscriptions and claim as they were.
    if (!AcceptsPress()) return false;
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsRVReady()) return false;
    OnVideoReady();
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    // A second press before the result must not leave two subscriptions, or the next video would pay twice.
    ads->RewardedVideoCompleted.Remove<&RewardVideoButton::HandleRVCompleted>(this);
    ads->RewardedVideoCompleted.Add<&RewardVideoButton::HandleRVCompleted>(this);
    // A new show ends the claim on an older one.
    ads->LateRewardEarned.Remove<&RewardVideoButton::HandleLateReward>(this);
    ads->ShowRewarded(placementName);
    // This number identifies the show: RewardMayStillCome is asked about it, and HandleLateReward
    // compares it with the show it is told of.
    askedShow_ = ads->RewardedShowsAsked();
    askedPlacement_ = placementName;
    awaiting_ = true;
    return true;
}

void RewardVideoButton::HandleRVCompleted(bool success) {
    if (AdManager* ads = AdManager::Instance()) {
        ads->RewardedVideoCompleted.Remove<&RewardVideoButton::HandleRVCompleted>(this);
        // A success closes the claim here, so the same show cannot pay again through the late
        // path.
        awaiting_ = !success && ads->RewardMayStillCome(askedShow_);
        if (awaiting_) {
            ads->LateRewardEarned.Remove<&RewardVideoButton::HandleLateReward>(this);
            ads->LateRewardEarned.Add<&RewardVideoButton::HandleLateReward>(this);
        }
    } else {
        awaiting_ = false;
    }
    OnRVCompleted(success);
}

void RewardVideoButton::HandleLateReward(uint64_t show) {
    // Late rewards of other shows raise the same event; returning before the removal keeps this
    // button listening for its own.
    if (show != askedShow_) return;
    awaiting_ = false;
    if (AdManager* ads = AdManager::Instance())
        ads->LateRewardEarned.Remove<&RewardVideoButton::HandleLateReward>(this);
    // The screen that asked has gone (the player moved on): what the reward would do there no longer applies.
    if (!gameObject()->activeInHierarchy() && !TakesLateRewardOffScreen()) {
        eng::Debug::LogWarning(eng::Format(
            "RewardVideoButton: the late reward of \"{0}\" came after its screen had closed; nothing is granted",
            askedPlacement_));
        return;
    }
    eng::Debug::Log(eng::Format("RewardVideoButton: the late reward of \"{0}\" is granted", askedPlacement_));
    OnRVCompleted(true);
}

void RewardVideoButton::Pop(bool withVfx) {
    if (eng::Animator* animator = rvButtonAnimator.Get()) animator->SetTrigger("Pop");
    if (!withVfx) return;
    if (eng::ParticleSystem* vfx = rvButtonVfx.Get()) vfx->Play();
}

}  // namespace game
