#include "game/screens/PopupMissionComplete.h"

#include <string>

#include "eng/scene/GameObject.h"
#include "eng/trace/Trace.h"
#include "game/economy/PlayerCurrency.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"

namespace game {

namespace {

void TracePopup(const eng::Component& popup, const char* op) {
    if (eng::Trace::Enabled()) eng::Trace::Emit("popup", {{"object", popup.name()}, {"op", op}});
}

void ButtonHaptic() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
}

}  // namespace

void PopupMissionComplete::Display(int prize) {
    amountEarned = prize;
    if (eng::ui::Label* label = prizeText.Get()) label->SetText(std::to_string(prize));
    if (eng::ui::Label* label = buttonText.Get()) label->SetText(std::to_string(prize * kVideoMultiplier));
    isProcessingReward = false;
    gameObject()->SetActive(true);
    TracePopup(*this, "show");
}

void PopupMissionComplete::ClaimAmountEarnedOnClick() {
    if (isProcessingReward) return;
    isProcessingReward = true;
    ButtonHaptic();
    PayAndClose(amountEarned);
}

void PopupMissionComplete::ClaimAmountMultiOnClick() {
    if (isProcessingReward) return;
    ButtonHaptic();
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsRVReady()) return;
    isProcessingReward = true;
    waitingVideo_ = true;
    ads->RewardedVideoCompleted.Add<&PopupMissionComplete::OnRVCompleted>(this);
    ads->ShowRewarded("MultiplyMissionReward");
}

void PopupMissionComplete::OnRVCompleted(bool success) {
    if (AdManager* ads = AdManager::Instance())
        ads->RewardedVideoCompleted.Remove<&PopupMissionComplete::OnRVCompleted>(this);
    waitingVideo_ = false;
    if (success)
        PayAndClose(amountEarned * kVideoMultiplier);
    else
        isProcessingReward = false;
}

void PopupMissionComplete::PayAndClose(int amount) {
    const eng::Vector3 at = transform()->position();
    if (PlayerCurrency* wallet = PlayerCurrency::Instance())
        wallet->CollectLargeAmountVisually(amount, eng::Vector2{at.x, at.y}, true, 10);
    // A routine of the popup rather than a shared delayed call: a reset of every tween cannot leave it open and
    // spent.
    StartRoutine(HideLater());
}

eng::Coroutine PopupMissionComplete::HideLater() {
    co_yield eng::WaitForSecondsRealtime{1.0f};
    gameObject()->SetActive(false);
}

void PopupMissionComplete::OnDisable() {
    if (waitingVideo_)
        // At a scene's teardown the ad manager may be gone first, and then there is nothing to leave.
        if (AdManager* ads = AdManager::InstanceIfPresent())
            ads->RewardedVideoCompleted.Remove<&PopupMissionComplete::OnRVCompleted>(this);
    waitingVideo_ = false;
    // Hidden while it was up (paid or not): its hide is traced once.
    if (gameObject()->IsAlive()) TracePopup(*this, "hide");
}

}  // namespace game
