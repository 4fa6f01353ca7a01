#include "scenes/ConnectScreens.h"

#include "eng/World.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveGameManager.h"
#include "game/screens/UIManager.h"
#include "game/screens/UpgradeUI.h"

namespace scenes {

using namespace game;

void ConnectScreens(eng::Scene& scene) {
    if (UIManager* ui = UIManager::Instance()) {
        // Looked up at each read, as the screens did: without a phase machine the phase reads as none.
        ui->phaseSource = [] {
            const GameManager* flow = GameManager::InstanceIfPresent();
            return flow ? flow->GetState() : EGamePhase::None;
        };
        ui->interstitialDueSource = [] {
            const GameManager* flow = GameManager::InstanceIfPresent();
            return flow && flow->ShouldShowInterstitial();
        };
        if (GameManager* flow = GameManager::Instance()) {
            ui->ContinueTapped.Add<&GameManager::TapCallback>(flow);
            ui->PhaseAsked.Add(flow, [flow](EGamePhase phase) { flow->ChangeState(phase); });
        }
    }
    for (UpgradeUI* widget : scene.world()->FindObjectsOfType<UpgradeUI>(true))
        widget->UpgradeBought.Add([] { SaveGameManager::SaveProgress(); });
}

}  // namespace scenes
