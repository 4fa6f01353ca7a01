#include "game/economy/WallsUpgrade.h"

#include "game/screens/AltUIAndUpgrade.h"
#include "game/screens/HeroUIModule.h"
#include "game/services/ABManager.h"

namespace game {

float WallsUpgrade::WallsCount() const {
    const ABManager* ab = ABManager::InstanceIfPresent();
    if (!ab || !ab->PowerPerCharacter()) return baseWalls + static_cast<float>(upgradeCount);
    const AltUIAndUpgrade* panel = AltUIAndUpgrade::instance.Get();
    const HeroUIModule* card = panel ? panel->currentCharacterSelected.Get() : nullptr;
    return baseWalls + (card ? static_cast<float>(card->currentHeroLevel) : 0.0f);
}

}  // namespace game
