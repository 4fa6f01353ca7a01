#include "scenes/GameScenes.h"

#include "scenes/EquipScene.h"
#include "scenes/GameScene.h"
#include "scenes/MetaWiring.h"
#include "scenes/SplashScene.h"

namespace scenes {

void RegisterGameScenes(eng::World& world) {
    // The splash loads the scene right after its own, so the game scene must follow it.
    world.RegisterScene("Splash", BuildSplashScene);
    world.RegisterScene("Game", BuildGameScene);
    world.RegisterScene("LevelEditor", BuildLevelEditorScene);
    world.RegisterScene("Equip", BuildEquipScene);
    // The meta packages register before the first scene, as the SDK's parts do.
    WireMetaPackages();
}

}  // namespace scenes
