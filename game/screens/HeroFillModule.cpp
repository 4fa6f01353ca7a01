#include "game/screens/HeroFillModule.h"

#include "game/gameplay/LevelManager.h"
#include "game/records/HeroData.h"

namespace game {

void HeroFillModule::UpdateHeroUI() {
    const LevelManager* levels = LevelManager::Instance();
    const HeroData* record = levels ? levels->GetHeroDataFromCharacter(hero) : nullptr;
    static const std::string kNoPose;
    const std::string& pose = record ? record->gameplayPose : kNoPose;
    for (eng::ui::Image* image : {heroBg.Get(), locked.Get()}) {
        if (!image) continue;
        // Announcements come in menu and play frames: the same pose is not written again.
        if (image->sprite != pose) image->sprite = pose;
        if (image->enabled() != !pose.empty()) image->SetEnabled(!pose.empty());
    }
}

}  // namespace game
