#include "game/ads/RewardVideoButtonPunchingMachineMaxPower.h"

#include "eng/ui/Widgets.h"
#include "game/ads/AdManager.h"
#include "game/flow/HapticManager.h"
#include "game/gameplay/PunchingMachine.h"

namespace game {

void RewardVideoButtonPunchingMachineMaxPower::OnCreate() {
    if (eng::ui::Button* button = GetComponent<eng::ui::Button>())
        button->onClick.Add<&RewardVideoButtonPunchingMachineMaxPower::OnClick>(this);
}

void RewardVideoButtonPunchingMachineMaxPower::OnClick() {
    AdManager* ads = AdManager::InstanceIfPresent();
    if (!ads || !ads->IsRVReady()) return;
    if (HapticManager* haptics = HapticManager::InstanceIfPresent()) haptics->TriggerButtonClicked();
    ads->RewardedVideoCompleted.Add<&RewardVideoButtonPunchingMachineMaxPower::OnRVCompleted>(this);
    ads->ShowRewarded(rvPlacementName);
}

void RewardVideoButtonPunchingMachineMaxPower::OnRVCompleted(bool success) {
    if (AdManager* ads = AdManager::InstanceIfPresent())
        ads->RewardedVideoCompleted.Remove<&RewardVideoButtonPunchingMachineMaxPower::OnRVCompleted>(this);
    if (!success) return;
    if (PunchingMachine* machine = PunchingMachine::instance.Get()) machine->RestartHitWithMaxPower();
}

}  // namespace game
