/*
 * Offers an amount through two claims that share one guard, isProcessingReward, so a display pays
 * once. The plain claim pays at once; the video claim subscribes to the ad manager and pays from
 * its callback. Both then close the popup through a delayed call bound to this object, which the
 * next Display cancels before showing new amounts.
 */
#include "game/screens/OfflinePopUp.h"

#include <charconv>
#include <string>

#include "eng/scene/GameObject.h"
#include "eng/trace/Trace.h"
#include "eng/tween/Tweens.h"
#include "game/economy/PlayerCurrency.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"

namespace game {

namespace {

constexpr float kHideDelay = 1.0f;
constexpr int kGemsPerIcon = 10;
constexpr const char* kPlacement = "GetOfflineCurrency";

void TracePopup(const eng::Component& popup, const char* op) {
    if (eng::Trace::Enabled()) eng::Trace::Emit("popup", {{"object", popup.name()}, {"op", op}});
}

// A decimal number in its shortest form: 100 for a whole amount, 12.5 for a half.
std::string Decimal(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars writes no terminating zero, so the string is built from the start and end pointers.
    return {text, end};
}

void ButtonHaptic() {
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
}

}  // namespace

void OfflinePopUp::Display(float amount) {
    if (amount <= 0) return;
    isProcessingReward = false;
    amountEarned = amount;
    // A hide still pending from an earlier claim must not close this display.
    eng::Tweens::Kill(this);
    if (eng::ui::Label* label = amountText.Get()) label->SetText(Decimal(amount));
    if (eng::ui::Label* label = amountx3Text.Get()) label->SetText(Decimal(amount * 3));
    gameObject()->SetActive(true);
    TracePopup(*this, "show");
}

void OfflinePopUp::ClaimAmountEarnedOnClick() {
    if (isProcessingReward) return;
    isProcessingReward = true;
    ButtonHaptic();
    if (eng::ParticleSystem* burst = gemsBurstVfx.Get()) burst->Play();
    Pay(static_cast<int>(amountEarned));
    HideLater();
}

void OfflinePopUp::ClaimAmountMultiOnClick() {
    if (isProcessingReward) return;
    ButtonHaptic();
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsRVReady()) return;
    // Set after the readiness check, so a tap while no video is ready leaves both claims usable.
    isProcessingReward = true;
    // Subscribed before the video is asked for, so that a result reported during the call is not
    // missed.
    ads->RewardedVideoCompleted.Add<&OfflinePopUp::OnRVCompleted>(this);
    ads->ShowRewarded(kPlacement);
}

void OfflinePopUp::OnRVCompleted(bool success) {
    if (success) {
        // The fraction is dropped before multiplying: 12.5 pays 12 * 3 = 36.
        Pay(static_cast<int>(amountEarned) * 3);
        HideLater();
        if (eng::ParticleSystem* burst = gemsBurstVfx.Get()) burst->Play();
    } else {
        isProcessingReward = false;
    }
    // Removed on success and failure alike; a handler left behind would also answer videos shown
    // for other placements.
    if (AdManager* ads = AdManager::Instance()) ads->RewardedVideoCompleted.Remove<&OfflinePopUp::OnRVCompleted>(this);
}

void OfflinePopUp::Pay(int amount) {
    const eng::Vector3 at = transform()->position();
    if (PlayerCurrency* wallet = PlayerCurrency::Instance())
        wallet->CollectLargeAmountVisually(amount, {at.x, at.y}, kGemsPerIcon);
}

void OfflinePopUp::HideLater() {
    // The target is what lets Display find this call and kill it.
    eng::Tweens::DelayedCall(kHideDelay, [this] { Hide(); }).SetTarget(this);
}

void OfflinePopUp::Hide() {
    gameObject()->SetActive(false);
    TracePopup(*this, "hide");
}

}  // namespace game
