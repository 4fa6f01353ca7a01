#include "game/meta/CityBuilderManager.h"

#include "game/flow/UIManager.h"

namespace game {

void CityBuilderManager::ResetValues() {
    numberOfPnjsRunning = 0;
    numberOfPnjsMerged = 0;
}

void CityBuilderManager::InitializeCityBuilder() {
    if (UIManager* ui = UIManager::Instance())
        if (eng::GameObject* proposal = ui->proposeCityBuilderGo.Get()) proposal->SetActive(false);
}

}  // namespace game
