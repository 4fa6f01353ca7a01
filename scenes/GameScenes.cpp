#include "scenes/GameScenes.h"

#include "game/meta/IdleRoomWithAnimations.h"
#include "game/records/AchievementData.h"
#include "game/records/BonusLevelData.h"
#include "game/records/DesignerFile.h"
#include "game/records/GameConfiguration.h"
#include "game/records/HeroData.h"
#include "game/records/ItemData.h"
#include "game/records/LevelData.h"
#include "game/records/LevelPlatformData.h"
#include "game/records/UpgradesTuning.h"
#include "game/records/World.h"
#include "game/screens/DailyRewardKinds.h"
#include "game/screens/MessageUI.h"
#include "game/services/SoundData.h"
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
    // And the records the build and start-up load from those folders, read there too.
    eng::AssetStore& assets = world.Assets();
    assets.ReadRecordsAhead<game::BonusLevelData>("BonusLevelsData");
    assets.ReadRecordsAhead<game::BonusLevelData>("ChristmasLevelsData");
    assets.ReadRecordsAhead<game::DesignerFile<game::DailyRewardsCalendar>>("DailyRewards");
    assets.ReadRecordsAhead<game::DesignerFile<game::GameConfigurationValues>>("GameConfiguration");
    assets.ReadRecordsAhead<game::HeroData>("HeroData");
    assets.ReadRecordsAhead<game::ItemData>("ItemData");
    assets.ReadRecordsAhead<game::LevelPlatformData>("LevelPlatforms");
    assets.ReadRecordsAhead<game::LevelData>("LevelsData");
    assets.ReadRecordsAhead<game::DesignerFile<game::AchievementData>>("Missions");
    assets.ReadRecordsAhead<game::IdleRoomItemRecord>("MetaSystems/IdleRoomItems");
    assets.ReadRecordsAhead<game::SoundDataList>("Sounds");
    assets.ReadRecordsAhead<game::DesignerFile<game::MessageUIData>>("UIKit");
    assets.ReadRecordsAhead<game::DesignerFile<game::UpgradesTuning>>("Upgrades");
    assets.ReadRecordsAhead<game::World>("Worlds");
    world.RegisterScene("LevelEditor", BuildLevelEditorScene);
    world.RegisterScene("Equip", BuildEquipScene);
    // The meta packages register before the first scene, as the SDK's parts do.
    WireMetaPackages();
}

}  // namespace scenes
