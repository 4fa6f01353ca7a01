#include "scenes/GameScenes.h"

#include "scenes/EquipScene.h"
#include "scenes/GameScene.h"
#include "scenes/MetaWiring.h"
#include "scenes/SplashScene.h"

namespace scenes {

void RegisterGameScenes(eng::World& world) {
    // The splash loads the scene right after its own, so the game scene must follow it.
    world.RegisterScene("Splash", BuildSplashScene);
    const int game = world.RegisterScene("Game", BuildGameScene);
    // What the game scene's build and start-up read, read during the splash's load instead.
    world.SetSceneReadAhead(
        game, {"BonusLevelsData", "ChristmasLevelsData", "DailyRewards", "GameConfiguration", "GameResources",
               "HeroData", "ItemData", "LevelPlatforms", "LevelsData", "Localization", "MetaSystems/Currencies",
               "MetaSystems/IdleRoomItems", "Missions", "Sounds", "UIKit", "Upgrades", "WordHunt", "Worlds"});
    world.RegisterScene("LevelEditor", BuildLevelEditorScene);
    world.RegisterScene("Equip", BuildEquipScene);
    // The meta packages register before the first scene, as the SDK's parts do.
    WireMetaPackages();
}

}  // namespace scenes
