#include "scenes/GameScene.h"

#include "ads/game/AdManager.h"
#include "ads/game/AdsControlPanelUI.h"
#include "ads/game/BoostedStartManager.h"
#include "core/ABManager.h"
#include "core/AnalyticsManager.h"
#include "core/BonusLevelSelectUIContainer.h"
#include "core/BonusLevelsUnlockManager.h"
#include "core/EditorConfiguration.h"
#include "core/GameConfiguration.h"
#include "core/GameManager.h"
#include "core/HapticManager.h"
#include "core/LevelEditorManager.h"
#include "core/LevelManager.h"
#include "core/ObjectPooler.h"
#include "core/SaveGameManager.h"
#include "core/SoundManager.h"
#include "core/TemplateRegistry.h"
#include "core/UIManager.h"
#include "core/VFXManager.h"
#include "core/WorldManager.h"
#include "core/WorldsConfiguration.h"
#include "economy/AchievementManager.h"
#include "economy/HeroUnlocker.h"
#include "economy/ItemShop.h"
#include "economy/ItemShopV3.h"
#include "economy/PlayerCurrency.h"
#include "economy/PlayerItems.h"
#include "economy/PlayerKeys.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "gameplay/ArrowBounce.h"
#include "gameplay/BattleManager.h"
#include "gameplay/BodyPartHandler.h"
#include "gameplay/CollectableAndBodyPartRotator.h"
#include "gameplay/Level.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerFinishTap.h"
#include "meta/CityBuilderManager.h"
#include "meta/DailyRewardsPanel.h"
#include "meta/NotificationManager.h"
#include "meta/PlayerAFKManager.h"
#include "scenes/CoreServices.h"
#include "scenes/PlatformTemplates.h"
#include "scenes/RunnerTemplate.h"
#include "screens/AchievenmentListIngame.h"
#include "screens/BonusLevelSelectUI.h"
#include "screens/CrossFadeUI.h"
#include "screens/GameplayUI.h"
#include "screens/LevelFailedUI.h"
#include "screens/LevelProgressUI.h"
#include "screens/LevelSuccessUI.h"
#include "screens/MainMenuUI.h"
#include "screens/NoInternetPopUp.h"
#include "screens/OfflinePopUp.h"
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

eng::GameObject* Hidden(eng::Scene& scene, const char* name, eng::Transform* parent) {
    eng::GameObject* object = scene.CreateObject(name, parent);
    object->SetActive(false);
    return object;
}

MainMenuUI* AddMainMenu(eng::Scene& scene, const char* name, eng::Transform* parent) {
    auto* menu = AddObject<MainMenuUI>(scene, name, parent);
    menu->playButton = Child(scene, "PlayButton", menu)->AddComponent<eng::ui::Button>();
    menu->gameObject()->SetActive(false);
    return menu;
}

LevelProgressUI* AddLevelBar(eng::Scene& scene, const char* name, eng::Transform* parent) {
    auto* bar = AddObject<LevelProgressUI>(scene, name, parent);
    bar->progression = Child(scene, "Progression", bar);
    bar->levelDisplay = Child(scene, "LevelDisplay", bar, false);
    bar->gameObject()->SetActive(false);
    return bar;
}

BonusLevelSelectUI* AddBonusOffer(eng::Scene& scene, const char* name, const char* offerName,
                                  eng::Component* container) {
    auto* screen = AddObject<BonusLevelSelectUI>(scene, name, container->transform());
    screen->bonusScreenAssets = Child(scene, offerName, screen, false);
    return screen;
}

void BuildManagers(eng::Scene& scene) {
    AddObject<GameManager>(scene, "GameManager");
    AddObject<ABManager>(scene, "ABManager");
    BuildGameConfiguration(scene);
    AddObject<EditorConfiguration>(scene, "EditorConfiguration");
    AddObject<SaveGameManager>(scene, "SaveGameManager");
    AddObject<HapticManager>(scene, "HapticManager");
    AddObject<AnalyticsManager>(scene, "AnalyticsManager");
    BuildSound(scene);
    BuildPoolsAndResources(scene);
    AddObject<WorldManager>(scene, "WorldManager");
    auto* worlds = AddObject<WorldsConfiguration>(scene, "WorldsConfiguration");
    for (const auto& world : scene.world()->Assets().LoadAll<World>("Worlds")) worlds->worldsNoEnv.push_back(*world);
    AddObject<VFXManager>(scene, "VFXManager");
    AddObject<BonusLevelsUnlockManager>(scene, "BonusLevelsUnlockManager");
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
    Player* player = BuildRunner(scene);
    BuildCameraRig(scene, player);
    AddObject<PlayerFinishTap>(scene, "PlayerFinishTap");

    auto* levels = AddObject<LevelManager>(scene, "LevelManager");
    auto* level = AddObject<Level>(scene, "Level");
    level->startPlatform = TemplateRegistry::Current().Find(kStartPlatformTemplate);
    levels->LevelInstance = level;
}

void BuildScreens(eng::Scene& scene) {
    auto* ui = AddObject<UIManager>(scene, "UIManager");
    eng::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->SetTag("Canvas");
    eng::Transform* root = canvas->transform();

    // Two variants of the main menu and of the level bar, hidden until start-up shows the ones in use.
    ui->defaultMainMenuUI = AddMainMenu(scene, "MainMenuUI", root);
    ui->defaultMainMenuReworkUI = AddMainMenu(scene, "MainMenuReworkUI", root);
    ui->defaultLevelProgressUI = AddLevelBar(scene, "LevelProgressUI", root);
    ui->defaultLevelProgressReworkUI = AddLevelBar(scene, "LevelProgressReworkUI", root);

    auto* hud = AddObject<GameplayUI>(scene, "GameplayUI", root);
    hud->armorWindow = Child(scene, "ArmorWindow", hud);
    hud->restartButton = Child(scene, "RestartButton", hud);
    auto* pre = AddObject<PreGameplayUI>(scene, "PreGameplayUI", hud->transform());
    pre->buttons = Child(scene, "PreGameplayButtons", pre);
    hud->preGameplayUI = pre;
    BuildUpgrades(scene, pre);
    hud->gameObject()->SetActive(false);
    ui->gameplayUI = hud;

    auto* success = AddObject<LevelSuccessUI>(scene, "LevelSuccessUI", root);
    success->continueButton = Child(scene, "ContinueButton", success)->AddComponent<eng::ui::Button>();
    success->gameObject()->SetActive(false);
    ui->levelSuccessUI = success;
    auto* failed = AddObject<LevelFailedUI>(scene, "LevelFailedUI", root);
    failed->restartButton = Child(scene, "RestartButton", failed)->AddComponent<eng::ui::Button>();
    failed->gameObject()->SetActive(false);
    ui->levelFailedUI = failed;

    eng::GameObject* bonusSuccess = scene.CreateObject("BonusLevelSuccessUI", root);
    bonusSuccess->SetActive(false);
    ui->bonusLevelSuccessUI = bonusSuccess;
    auto* bonusOffer = AddObject<BonusLevelSelectUIContainer>(scene, "BonusLevelSelectUIContainer", root);
    // The screens stay shown while in use; what opens and closes is their offer, named after the screen.
    bonusOffer->defaultUI = AddBonusOffer(scene, "DefaultBonusLevelSelect", "BonusLevelSelectUI", bonusOffer);
    bonusOffer->bonusLevelAfterEveryBossLevelUI =
        AddBonusOffer(scene, "AfterEveryBossBonusLevelSelect", "BonusLevelAfterEveryBossLevelUI", bonusOffer);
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
    auto* shopV1 = AddObject<ItemShop>(scene, "ItemShopV1", root);
    shopV1->gameObject()->SetActive(false);
    ui->itemShopV1 = shopV1;
    auto* shop = AddObject<ItemShop>(scene, "ItemShop", root);
    shop->gameObject()->SetActive(false);
    ui->itemShopV2 = shop;
    // The remote values choose the second shop; it is the one in use from the start.
    ui->itemShop = shop;
    auto* shopV3 = AddObject<ItemShopV3>(scene, "ItemShopV3", root);
    shopV3->gameObject()->SetActive(false);
    ui->itemShopV3 = shopV3;

    auto* offline = AddObject<OfflinePopUp>(scene, "OfflinePopUp", root);
    offline->gameObject()->SetActive(false);
    ui->offlinePopUp = offline;
    auto* noInternet = AddObject<NoInternetPopUp>(scene, "NoInternetPopUp", root);
    eng::GameObject* inform = Child(scene, "InformPlayer", noInternet, false);
    auto* carryOn = scene.CreateObject("ContinueButton", inform->transform())->AddComponent<eng::ui::Button>();
    carryOn->onClick.Add<&NoInternetPopUp::ContinueRegardlessOfInternet>(noInternet);
    noInternet->informPlayer = inform;
    eng::GameObject* block = Child(scene, "BlockPlayer", noInternet, false);
    auto* retry = scene.CreateObject("RetryButton", block->transform())->AddComponent<eng::ui::Button>();
    retry->onClick.Add<&NoInternetPopUp::ContinueWithInternetOnClick>(noInternet);
    noInternet->blockPlayer = block;
    ui->noInternetUI = noInternet;
    auto* noAds = AddObject<AdsControlPanelUI>(scene, "AdsControlPanelUI", root);
    noAds->gameObject()->SetActive(false);
    ui->adsControlPanelUI = noAds;

    ui->newHeroScreen = Hidden(scene, "RandomHeroUnlock", root);
    ui->newItemScreen = Hidden(scene, "UIRandomItemUnlock", root);
    ui->WhiteFlash = Hidden(scene, "WhiteFlash", root);
    ui->idleBox = Hidden(scene, "IdleBox", root);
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
    // The designer's level under test: the first level of the catalogue.
    const auto levels = scene.world()->Assets().LoadAll<LevelData>("LevelsData");
    if (!levels.empty()) editor->levelData = *levels.front();
}

}  // namespace scenes
