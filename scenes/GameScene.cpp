#include "scenes/GameScene.h"

#include "ads/game/AdManager.h"
#include "ads/game/BoostedStartManager.h"
#include "core/ABManager.h"
#include "core/AnalyticsManager.h"
#include "core/BonusLevelSelectUIContainer.h"
#include "core/EditorConfiguration.h"
#include "core/GameConfiguration.h"
#include "core/GameManager.h"
#include "core/HapticManager.h"
#include "core/LevelEditorManager.h"
#include "core/LevelManager.h"
#include "core/ObjectPooler.h"
#include "core/SaveGameManager.h"
#include "core/SoundManager.h"
#include "core/UIManager.h"
#include "core/WorldManager.h"
#include "economy/AchievementManager.h"
#include "economy/HeroUnlocker.h"
#include "economy/ItemShop.h"
#include "economy/PlayerCurrency.h"
#include "economy/PlayerItems.h"
#include "economy/PlayerKeys.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "gameplay/ArrowBounce.h"
#include "gameplay/BattleManager.h"
#include "gameplay/BodyPartHandler.h"
#include "gameplay/CollectableAndBodyPartRotator.h"
#include "gameplay/FootstepPlayer.h"
#include "gameplay/Level.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerAnimation.h"
#include "gameplay/PlayerModelSwitcher.h"
#include "meta/CityBuilderManager.h"
#include "meta/DailyRewardsPanel.h"
#include "meta/NotificationManager.h"
#include "meta/PlayerAFKManager.h"
#include "screens/AchievenmentListIngame.h"
#include "screens/CrossFadeUI.h"
#include "screens/GameplayUI.h"
#include "screens/LevelFailedUI.h"
#include "screens/LevelProgressUI.h"
#include "screens/LevelSuccessUI.h"
#include "screens/MainMenuUI.h"
#include "screens/PreGameplayUI.h"
#include "screens/RandomItemReward.h"

namespace scenes {

namespace {

using namespace game;

template <class T>
T* AddObject(eng::Scene& scene, const char* name, eng::Transform* parent = nullptr) {
    return scene.CreateObject(name, parent)->AddComponent<T>();
}

eng::GameObject* Child(eng::Scene& scene, const char* name, eng::Component* parent, bool active = true) {
    eng::GameObject* object = scene.CreateObject(name, parent->transform());
    object->SetActive(active);
    return object;
}

void BuildManagers(eng::Scene& scene) {
    AddObject<GameManager>(scene, "GameManager");
    AddObject<ABManager>(scene, "ABManager");
    auto* config = AddObject<GameConfiguration>(scene, "GameConfiguration");
    config->sidewaysSpeed = 12;
    config->normalSpeed = 10;
    config->forwardSpeed = 10;
    config->forwardLimpSpeed = 6;
    config->forwardCrawlSpeed = 3;
    config->forwardFlySpeed = 14;
    config->wrongBodyPartSpeedDecay = 2;
    AddObject<EditorConfiguration>(scene, "EditorConfiguration");
    AddObject<SaveGameManager>(scene, "SaveGameManager");
    AddObject<HapticManager>(scene, "HapticManager");
    AddObject<AnalyticsManager>(scene, "AnalyticsManager");
    AddObject<SoundManager>(scene, "SoundManager");
    AddObject<ObjectPooler>(scene, "ObjectPooler");
    AddObject<WorldManager>(scene, "WorldManager");
    AddObject<AdManager>(scene, "AdManager");
    AddObject<BoostedStartManager>(scene, "BoostedStartManager");
    AddObject<NotificationManager>(scene, "NotificationManager");
    AddObject<CityBuilderManager>(scene, "CityBuilderManager");
    AddObject<PlayerCurrency>(scene, "PlayerCurrency");
    AddObject<PlayerItems>(scene, "PlayerItems");
    AddObject<PlayerKeys>(scene, "PlayerKeys");
    AddObject<HeroUnlocker>(scene, "HeroUnlocker");
    AddObject<AchievementManager>(scene, "AchievementManager");
    AddObject<BodyPartHandler>(scene, "BodyPartHandler");
    AddObject<CollectableAndBodyPartRotator>(scene, "CollectableAndBodyPartRotator");
    AddObject<ArrowBounce>(scene, "ArrowBounce");
    AddObject<BattleManager>(scene, "BattleManager");

    auto* afk = AddObject<PlayerAFKManager>(scene, "PlayerAFKManager");
    eng::GameObject* countdown = Child(scene, "AfkCountdown", afk, false);
    afk->countdownUi = countdown;
    afk->countdownText = countdown->AddComponent<eng::ui::Label>();
}

void BuildPlayerAndLevel(eng::Scene& scene) {
    auto* player = AddObject<Player>(scene, "Player");
    player->playerAnimation = player->gameObject()->AddComponent<PlayerAnimation>();
    player->gameObject()->AddComponent<FootstepPlayer>();
    auto* models = player->gameObject()->AddComponent<PlayerModelSwitcher>();
    models->male = Child(scene, "MaleModel", player);
    models->female = Child(scene, "FemaleModel", player, false);
    models->zorvak = Child(scene, "ZorvakModel", player, false);

    auto* levels = AddObject<LevelManager>(scene, "LevelManager");
    levels->LevelInstance = AddObject<Level>(scene, "Level");
}

void BuildScreens(eng::Scene& scene) {
    auto* ui = AddObject<UIManager>(scene, "UIManager");
    eng::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->SetTag("Canvas");
    eng::Transform* root = canvas->transform();

    auto* menu = AddObject<MainMenuUI>(scene, "MainMenuUI", root);
    menu->playButton = Child(scene, "PlayButton", menu)->AddComponent<eng::ui::Button>();
    ui->defaultMainMenuUI = menu;

    auto* bar = AddObject<LevelProgressUI>(scene, "LevelProgressUI", root);
    bar->progression = Child(scene, "Progression", bar);
    bar->levelDisplay = Child(scene, "LevelDisplay", bar, false);
    ui->defaultLevelProgressUI = bar;

    auto* hud = AddObject<GameplayUI>(scene, "GameplayUI", root);
    hud->armorWindow = Child(scene, "ArmorWindow", hud);
    hud->restartButton = Child(scene, "RestartButton", hud);
    auto* pre = AddObject<PreGameplayUI>(scene, "PreGameplayUI", hud->transform());
    pre->buttons = Child(scene, "PreGameplayButtons", pre);
    hud->preGameplayUI = pre;
    hud->gameObject()->SetActive(false);
    ui->gameplayUI = hud;

    auto* success = AddObject<LevelSuccessUI>(scene, "LevelSuccessUI", root);
    success->gameObject()->SetActive(false);
    ui->levelSuccessUI = success;
    auto* failed = AddObject<LevelFailedUI>(scene, "LevelFailedUI", root);
    failed->gameObject()->SetActive(false);
    ui->levelFailedUI = failed;

    eng::GameObject* bonusSuccess = scene.CreateObject("BonusLevelSuccessUI", root);
    bonusSuccess->SetActive(false);
    ui->bonusLevelSuccessUI = bonusSuccess;
    auto* bonusOffer = AddObject<BonusLevelSelectUIContainer>(scene, "BonusLevelSelectUIContainer", root);
    bonusOffer->defaultUI = Child(scene, "BonusLevelSelectUI", bonusOffer, false);
    bonusOffer->bonusLevelAfterEveryBossLevelUI = Child(scene, "BonusLevelAfterEveryBossLevelUI", bonusOffer, false);
    ui->bonusLevelSelection = bonusOffer;

    auto* fade = AddObject<CrossFadeUI>(scene, "CrossFadeUI", root);
    fade->fade = Child(scene, "Fade", fade, false);
    ui->crossFadeUI = fade;

    eng::GameObject* proposal = scene.CreateObject("ProposeCityBuilder", root);
    proposal->SetActive(false);
    ui->proposeCityBuilderGo = proposal;
    eng::GameObject* hunt = scene.CreateObject("MiniGame", root);
    ui->miniGameUI = scene.CreateObject("MiniGameUI", hunt->transform());
    hunt->SetActive(false);

    ui->dailyRewardsPanel = AddObject<DailyRewardsPanel>(scene, "DailyRewardsPanel", root);
    auto* shop = AddObject<ItemShop>(scene, "ItemShop", root);
    shop->gameObject()->SetActive(false);
    ui->itemShop = shop;
    AddObject<RandomItemReward>(scene, "RandomItemReward", root);
    AddObject<AchievenmentListIngame>(scene, "AchievenmentListIngame", root);
}

}  // namespace

void BuildGameScene(eng::Scene& scene) {
    BuildManagers(scene);
    BuildPlayerAndLevel(scene);
    BuildScreens(scene);
}

void BuildLevelEditorScene(eng::Scene& scene) {
    BuildGameScene(scene);
    auto* editor = AddObject<LevelEditorManager>(scene, "LevelEditorManager");
    editor->hero = Characters::Tendrix;
}

}  // namespace scenes
