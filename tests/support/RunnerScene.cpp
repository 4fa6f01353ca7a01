#include "support/RunnerScene.h"

#include <string>

#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/BoostedStartManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerKeys.h"
#include "game/economy/UpgradesManager.h"
#include "game/gameplay/ArrowBounce.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/BodyPartHandler.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/CollectableAndBodyPartRotator.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerArmorSwitcher.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/kit/ObjectPooler.h"
#include "game/records/EditorConfiguration.h"
#include "game/records/GameConfiguration.h"
#include "game/records/HeroData.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/LevelFailedUI.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VFXManager.h"
#include "kit/TemplateRegistry.h"
#include "scenes/ConnectGameplay.h"
#include "scenes/CoreServices.h"
#include "scenes/HudTemplates.h"
#include "scenes/PlatformTemplates.h"
#include "scenes/RunnerTemplate.h"

namespace support {

namespace {

using namespace game;

template <class T>
T* AddObject(eng::Scene& scene, const char* name, eng::Transform* parent = nullptr) {
    return scene.CreateObject(name, parent)->AddComponent<T>();
}

eng::GameObject* Child(eng::Scene& scene, const char* name, eng::Component* parent) {
    return scene.CreateObject(name, parent->transform());
}

}  // namespace

RunnerScene::RunnerScene(GameWorld& w, Def def) : world(w) {
    const int index = world.RegisterScene("RunnerScene", [this, def](eng::Scene& scene) {
        // In the game scene's order: managers, then the runner, then the level and the screens.
        ab = AddObject<ABManager>(scene, "ABManager");
        config = scenes::BuildGameConfiguration(scene);
        // The run changes its speeds on this copy, so the record keeps the designer's values (as in the game scene).
        speeds = AddObject<RunnerSpeeds>(scene, "RunnerSpeeds");
        speeds->TakeDesignerValues(*config);
        haptics = AddObject<HapticManager>(scene, "HapticManager");
        AddObject<AnalyticsManager>(scene, "AnalyticsManager");
        scenes::BuildSound(scene);
        // The pools and the start platform take object templates by name, so every template is registered here.
        pooler = scenes::BuildPoolsAndResources(scene);
        // The wallet reads the drones' double gains.
        AddObject<BoostedStartManager>(scene, "BoostedStartManager");
        wallet = AddObject<PlayerCurrency>(scene, "PlayerCurrency");
        keys = AddObject<PlayerKeys>(scene, "PlayerKeys");
        handler = AddObject<BodyPartHandler>(scene, "BodyPartHandler");
        AddObject<CollectableAndBodyPartRotator>(scene, "CollectableAndBodyPartRotator");
        AddObject<VFXManager>(scene, "VFXManager");
        AddObject<EditorConfiguration>(scene, "EditorConfiguration");
        missions = AddObject<AchievementManager>(scene, "AchievementManager");
        AddObject<ArrowBounce>(scene, "ArrowBounce");
        battle = AddObject<BattleManager>(scene, "BattleManager");
        // Bare: a test that plays the push gives it the upgrades it reads.
        scenes::BuildUpgrades(scene, nullptr);

        const kit::ObjectTemplate startPlatform = kit::TemplateRegistry::Find(scenes::kStartPlatformTemplate);
        if (def.runner) {
            player = scenes::BuildRunner(scene);
            if (def.cameras) cameras = scenes::BuildCameraRig(scene, player);
            // The runner stands on the piece every level starts on, as at the start of a run.
            if (startPlatform) startPlatform();
        } else if (def.cameras) {
            // A rig without views, for the track objects that read it.
            cameras = AddObject<Cameras>(scene, "Cameras");
        }
        finishTap = AddObject<PlayerFinishTap>(scene, "PlayerFinishTap");

        levels = AddObject<LevelManager>(scene, "LevelManager");
        level = AddObject<Level>(scene, "Level");
        level->startPlatform = startPlatform;
        levels->LevelInstance = level;

        ui = AddObject<UIManager>(scene, "UIManager");
        hud = AddObject<GameplayUI>(scene, "GameplayUI");
        scenes::BuildHudWidgets(scene, hud);
        hud->gameObject()->SetActive(false);
        ui->refs.gameplayUI = hud;
        failed = AddObject<LevelFailedUI>(scene, "LevelFailedUI");
        failed->restartButton = Child(scene, "RestartButton", failed)->AddComponent<eng::ui::Button>();
        failed->gameObject()->SetActive(false);
        ui->refs.levelFailedUI = failed;
        // The runner, its fights and the level report to the HUD and the failure screen as in the game scene.
        scenes::ConnectLevels(*levels);
        scenes::ConnectBattle(*battle);
        scenes::ConnectFinishTap(*finishTap);
        if (player) {
            scenes::ConnectRunner(*player);
            scenes::ConnectArmorSwitcher(*player->gameObject()->GetComponent<PlayerArmorSwitcher>());
        }
        if (cameras) scenes::ConnectCameras(*cameras);
    });
    world.LoadSceneNow(index);
    sound = world.Get<SoundManager>();
    upgrades = world.Get<UpgradesManager>();

    // The steps of the start-up that the runner's collaborators rely on; the rest of it (the phase machine, the
    // saved game, the level build) is the game scene's.
    if (def.heroes.empty()) {
        levels->LoadHeroes();
    } else {
        for (Characters hero : def.heroes) levels->allHeroes.push_back(HeroData{.hero = hero});
    }
    levels->SetCurrentLevelHero(def.levelHero);
    pooler->Init();

    if (!player) return;
    input = player->refs.playerInput.Get();
    anim = player->refs.playerAnimation.Get();
    armor = player->gameObject()->GetComponent<PlayerArmorSwitcher>();
    rb = player->refs.rb.Get();
    baseModel = player->refs.zorvakGo.Get();
    animator = anim ? anim->animator.Get() : nullptr;
    if (def.initialised) player->Init();
}

}  // namespace support
