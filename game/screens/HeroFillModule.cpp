#include "game/screens/HeroFillModule.h"

#include "game/flow/LevelManager.h"
#include "game/records/HeroData.h"

namespace game {

void HeroFillModule::UpdateHeroUI() {
    const LevelManager* levels = LevelManager::InstanceIfPresent();
    const HeroData* record = levels ? levels->GetHeroDataFromCharacter(hero) : nullptr;
    const std::string pose = record ? record->gameplayPose : std::string();
    for (eng::ui::Image* image : {heroBg.Get(), locked.Get()}) {
        if (!image) continue;
        image->sprite = pose;
        image->SetEnabled(!pose.empty());
    }
}

}  // namespace game
