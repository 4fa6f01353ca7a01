#include "scenes/ConnectEconomy.h"

#include "eng/scene/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/meta/CityBuilderManager.h"
#include "game/meta/GameController.h"
#include "game/screens/UIManager.h"

namespace scenes {

using namespace game;

void ConnectEconomy() {
    GameManager* flow = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (!flow || !ui) return;
    // The treasure hunt's screen is hidden at build, so the hunt is found through it rather than as a singleton.
    if (eng::GameObject* panel = ui->miniGameUI.Get())
        if (auto* hunt = panel->GetComponent<GameController>())
            hunt->MiniGameCompleted.Add<&GameManager::OnMiniGameCompleted>(flow);
    if (auto* city = CityBuilderManager::Instance()) city->CityLeft.Add<&GameManager::QuitCityBuilder>(flow);
}

}  // namespace scenes
