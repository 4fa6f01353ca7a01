/*
 * Assembles the whole game scene in code: managers first, then the runner and the level, then the
 * screens on one canvas, and last the event links between them. The order matters because later
 * steps fetch earlier objects through `Instance()` or take them as pointers, and because a screen
 * created later on the canvas lies over the earlier ones. Small helpers create an object, attach
 * its component and set its starting visibility, and the build functions store the results in
 * public fields such as `ui->refs`. The level-editor scene is the same build with one more
 * manager.
 */
#include "scenes/GameScene.h"

#include "eng/render/ParticleSystem.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Widgets.h"
#include "game/ads/AdsControlPanelUI.h"
#include "game/ads/RewardVideoButtonPunchingMachineMaxPower.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/BoostedStartManager.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/ItemShop.h"
#include "game/economy/ItemShopV3.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerItems.h"
#include "game/economy/PlayerKeys.h"
#include "game/economy/RewardedVideoWatchedAchievementUpdater.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveGameManager.h"
#include "game/gameplay/ArrowBounce.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/BodyPartHandler.h"
#include "game/gameplay/BonusLevelsUnlockManager.h"
#include "game/gameplay/CollectableAndBodyPartRotator.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelEditorManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PunchingMachineManager.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/gameplay/WorldManager.h"
#include "game/kit/ObjectPooler.h"
#include "game/meta/CityBuilderManager.h"
#include "game/meta/ConnectionManager.h"
#include "game/meta/NotificationManager.h"
#include "game/records/EditorConfiguration.h"
#include "game/records/GameConfiguration.h"
#include "game/records/WorldsConfiguration.h"
#include "game/screens/AchievenmentListIngame.h"
#include "game/screens/BonusLevelSelectUI.h"
#include "game/screens/BonusLevelSelectUIContainer.h"
#include "game/screens/BossBattleUI.h"
#include "game/screens/CrossFadeUI.h"
#include "game/screens/DailyRewardsPanel.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/LevelProgressUI.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/MidBossBattleUI.h"
#include "game/screens/NoConnectionPopup.h"
#include "game/screens/NoInternetPopUp.h"
#include "game/screens/OfflinePopUp.h"
#include "game/screens/PreGameplayUI.h"
#include "game/screens/RandomHeroUnlock.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/HapticManager.h"
#include "game/services/NoAdsTimerManager.h"
#include "game/services/SoundManager.h"
#include "game/services/VFXManager.h"
#include "kit/TemplateRegistry.h"
#include "meta/afktimer/PlayerAFKManager.h"
#include "scenes/BannerLayout.h"
#include "scenes/BonusOfferTemplates.h"
#include "scenes/BoostedStartTemplates.h"
#include "scenes/ChristmasTemplates.h"
#include "scenes/CityTemplates.h"
#include "scenes/ConnectEconomy.h"
#include "scenes/ConnectGameplay.h"
#include "scenes/ConnectScreens.h"
#include "scenes/CoreServices.h"
#include "scenes/DailyRewardTemplates.h"
#include "scenes/ForceInternetTemplates.h"
#include "scenes/HudTemplates.h"
#include "scenes/IdleRoomTemplates.h"
#include "scenes/LevelEndTemplates.h"
#include "scenes/MenuTemplates.h"
#include "scenes/MetaHelpers.h"
#include "scenes/MissionTemplates.h"
#include "scenes/PlatformTemplates.h"
#include "scenes/RoomWalletTemplates.h"
#include "scenes/RunnerTemplate.h"
#include "scenes/ShopTemplates.h"
#include "scenes/TreasureHuntTemplates.h"
#include "scenes/UiKitTemplates.h"
#include "scenes/WalletTemplates.h"
#include "scenes/WordHuntTemplates.h"

namespace scenes {

namespace {

using namespace game;

// Returns the new component rather than its object, so callers can fill its fields at once. The
// object is left active; a caller that wants it hidden must switch it off itself.
template <class T>
T* AddObject(eng::Scene& scene, const char* name, eng::Transform* parent = nullptr) {
    return scene.CreateObject(name, parent)->AddComponent<T>();
}

// Takes a component as parent and hangs the new object under that component's transform. Returns
// the object, so callers can add a component to it or store it as something to show and hide.
eng::GameObject* Child(eng::Scene& scene, const char* name, eng::Component* parent, bool active = true) {
    eng::GameObject* object = scene.CreateObject(name, parent->transform());
    object->SetActive(active);
    return object;
}

// The day-without-ads panel: the videos counted, the time left, the video button and the close button.
AdsControlPanelUI* BuildNoAdsPanel(eng::Scene& scene, eng::Transform* root) {
    auto* panel = AddObject<AdsControlPanelUI>(scene, "AdsControlPanelUI", root);
    // The timer manager is fetched once and kept in the panel, so BuildManagers must have created
    // it before the screens are built.
    panel->noAdsTimer = NoAdsTimerManager::Instance();
    panel->noAdsTimerVideosWatchedText = AddObject<eng::ui::Label>(scene, "NoAdsVideosWatchedText", panel->transform());
    panel->noAdsTimerText = AddObject<eng::ui::Label>(scene, "NoAdsTimerText", panel->transform());
    auto* video = AddObject<eng::ui::Button>(scene, "NoAds24HButton", panel->transform());
    video->onClick.Add<&AdsControlPanelUI::NoAds24HVideoOnClick>(panel);
    panel->noAdsTimerRVButton = video;
    // The group is attached to the video button itself, not to the panel, so the two texts and the
    // close button stay outside it.
    panel->noAdsTimerRVCanvasGroup = video->gameObject()->AddComponent<eng::ui::CanvasGroup>();
    auto* close = AddObject<eng::ui::Button>(scene, "NoAdsCloseButton", panel->transform());
    close->onClick.Add<&AdsControlPanelUI::CloseOnClick>(panel);
    panel->gameObject()->SetActive(false);
    return panel;
}

// Like Child, but for a parent given as a transform, and the object starts inactive in every case.
eng::GameObject* Hidden(eng::Scene& scene, const char* name, eng::Transform* parent) {
    eng::GameObject* object = scene.CreateObject(name, parent);
    object->SetActive(false);
    return object;
}

// The bar itself starts inactive, so nothing of it is visible until it is activated. At that point
// the progression appears, while the level display stays hidden until it is switched on
// separately.
LevelProgressUI* AddLevelBar(eng::Scene& scene, const char* name, eng::Transform* parent) {
    auto* bar = AddObject<LevelProgressUI>(scene, name, parent);
    bar->progression = Child(scene, "Progression", bar);
    bar->levelDisplay = Child(scene, "LevelDisplay", bar, false);
    AddLevelProgressNodes(scene, bar);
    AddWalletWidgets(scene, bar);
    bar->gameObject()->SetActive(false);
    return bar;
}

// A bar of the HUD: a panel whose image fills.
template <class T>
T* AddBar(eng::Scene& scene, const char* name, eng::Transform* parent) {
    // T must have a `fillBar` field that accepts an image. The image goes on a child object, so it
    // can be changed without touching the bar's own object.
    T* bar = AddObject<T>(scene, name, parent);
    eng::GameObject* fill = Child(scene, "FillBar", bar);
    bar->fillBar = fill->AddComponent<eng::ui::Image>();
    return bar;
}

// The punching machine's charge: its bar, its hit flash and the panel that offers the rewarded retry.
void AddPunchingMachineUI(eng::Scene& scene, eng::Transform* parent) {
    auto* machine = AddObject<PunchingMachineManager>(scene, "PunchingMachineManager", parent);
    // The fill image is created under this object, so switching ChargeBar on or off takes the fill
    // with it. The manager's own object stays active while its bar and its proposal start hidden.
    eng::GameObject* bar = Child(scene, "ChargeBar", machine, false);
    machine->chargeBarGo = bar;
    machine->fillBar = scene.CreateObject("FillBar", bar->transform())->AddComponent<eng::ui::Image>();
    machine->hitScreenVfx = Child(scene, "HitScreenVfx", machine)->AddComponent<eng::ParticleSystem>();
    eng::GameObject* proposal = Child(scene, "MaxPowerProposal", machine, false);
    machine->rvProposalGo = proposal;
    eng::GameObject* retry = scene.CreateObject("MaxPowerRVButton", proposal->transform());
    retry->AddComponent<eng::ui::Button>();
    retry->AddComponent<RewardVideoButtonPunchingMachineMaxPower>();
    AddLoadingIcon(scene, retry->transform());
    auto* decline = scene.CreateObject("NoThanksButton", proposal->transform())->AddComponent<eng::ui::Button>();
    decline->onClick.Add<&PunchingMachineManager::NoThanksButton>(machine);
}

// Creates the managers that later build steps look up through `Instance()`, among them
// PlayerItems, NoAdsTimerManager and BoostedStartManager. Returns the object pooler because the
// canvas it needs does not exist yet; BuildGameScene fills that in once the screens are built.
ObjectPooler* BuildManagers(eng::Scene& scene) {
    AddObject<GameManager>(scene, "GameManager");
    AddObject<ABManager>(scene, "ABManager");
    // Must come before RunnerSpeeds, whose starting values are read through this pointer.
    const GameConfiguration* config = BuildGameConfiguration(scene);
    // The run changes its speeds on this copy, so the record keeps the designer's values.
    AddObject<RunnerSpeeds>(scene, "RunnerSpeeds")->TakeDesignerValues(*config);
    AddObject<EditorConfiguration>(scene, "EditorConfiguration");
    AddObject<SaveGameManager>(scene, "SaveGameManager");
    AddObject<HapticManager>(scene, "HapticManager");
    AddObject<AnalyticsManager>(scene, "AnalyticsManager");
    BuildSound(scene);
    ObjectPooler* pooler = BuildPoolsAndResources(scene);
    AddObject<WorldManager>(scene, "WorldManager");
    auto* worlds = AddObject<WorldsConfiguration>(scene, "WorldsConfiguration");
    // Adds one entry per World asset in the order LoadAll returns them; an empty folder leaves the
    // list empty. RegisterGameScenes reads the same folder ahead, so renaming it means changing
    // both places.
    for (const auto& world : scene.world()->Assets().LoadAll<World>("Worlds")) worlds->worldsNoEnv.push_back(*world);
    AddObject<VFXManager>(scene, "VFXManager");
    AddObject<BonusLevelsUnlockManager>(scene, "BonusLevelsUnlockManager");
    AddObject<AdManager>(scene, "AdManager");
    AddObject<RewardedVideoWatchedAchievementUpdater>(scene, "RewardedVideoWatchedAchievementUpdater");
    AddObject<BoostedStartManager>(scene, "BoostedStartManager");
    AddObject<NoAdsTimerManager>(scene, "NoAdsTimerManager");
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

    auto* afk = AddObject<meta::PlayerAFKManager>(scene, "PlayerAFKManager");
    // The label is attached to the countdown object itself, so `countdownUi` and `countdownText`
    // belong to one object and hiding it hides the text as well.
    eng::GameObject* countdown = Child(scene, "AfkCountdown", afk, false);
    afk->countdownUi = countdown;
    afk->countdownText = countdown->AddComponent<eng::ui::Label>();
    return pooler;
}

// Runs after BuildManagers because the hero items are built against `PlayerItems::Instance()`. The
// runner comes first, since both the items and the camera rig take the player it returns.
LevelManager* BuildPlayerAndLevel(eng::Scene& scene) {
    Player* player = BuildRunner(scene);
    BuildHeroItems(scene, player, PlayerItems::Instance());
    BuildCameraRig(scene, player);
    AddObject<PlayerFinishTap>(scene, "PlayerFinishTap");

    auto* levels = AddObject<LevelManager>(scene, "LevelManager");
    auto* level = AddObject<Level>(scene, "Level");
    // Looked up by name, so the start platform's template has to be registered before this point
    // for the lookup to find it.
    level->startPlatform = kit::TemplateRegistry::Find(kStartPlatformTemplate);
    // The manager and the level are separate objects joined by this pointer, not by parenting.
    levels->LevelInstance = level;
    return levels;
}

// UIManager lives outside the canvas and reaches the screens through its `refs`. Siblings under
// `root` are created from back to front, so moving a call in this function can change which screen
// covers which. Returns the canvas, which BuildGameScene uses as parent for the meta helpers, the
// city and the force-internet popup.
eng::GameObject* BuildScreens(eng::Scene& scene) {
    auto* ui = AddObject<UIManager>(scene, "UIManager");
    eng::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->SetTag("Canvas");
    eng::Transform* root = canvas->transform();

    // Two variants of the main menu and of the level bar, hidden until start-up shows the ones in use.
    ui->refs.defaultMainMenuUI = BuildMainMenu(scene, "MainMenuUI", root);
    ui->refs.defaultMainMenuReworkUI = BuildMainMenu(scene, "MainMenuReworkUI", root);
    ui->refs.defaultLevelProgressUI = AddLevelBar(scene, "LevelProgressUI", root);
    ui->refs.defaultLevelProgressReworkUI = AddLevelBar(scene, "LevelProgressReworkUI", root);

    auto* hud = AddObject<GameplayUI>(scene, "GameplayUI", root);
    BuildHudWidgets(scene, hud);
    // Parented to the HUD, so hiding the HUD hides the pre-game buttons too.
    auto* pre = AddObject<PreGameplayUI>(scene, "PreGameplayUI", hud->transform());
    pre->upgradesParent = Child(scene, "PreGameplayButtons", pre);
    // The full-hero video, shown from the third level while the in-level full-hero pickup is not used instead.
    eng::GameObject* fullHero = Child(scene, "UnlockFullHeroButton", pre, false);
    fullHero->AddComponent<eng::ui::Button>()->onClick.Add<&PreGameplayUI::UnlockAllArmorForLevelOnClick>(pre);
    pre->unlockFullHeroButton = fullHero;
    pre->armorIcon = scene.CreateObject("ArmorIcon", fullHero->transform())->AddComponent<eng::ui::Image>();
    hud->preGameplayUI = pre;
    BuildUpgrades(scene, pre);
    auto* boss = AddBar<BossBattleUI>(scene, "BossBattleUI", hud->transform());
    // Switched off on its own, so the boss bar stays hidden even when the HUD appears. The
    // mid-boss bar is not switched off here and starts hidden through its parent, the HUD.
    boss->gameObject()->SetActive(false);
    hud->bossBattleUI = boss;
    AddBar<MidBossBattleUI>(scene, "MidBossBattleUI", hud->transform());
    hud->gameObject()->SetActive(false);
    ui->refs.gameplayUI = hud;

    BuildLevelEndScreens(scene, ui, root);

    BuildBonusOfferScreens(scene, ui, root);

    ui->refs.crossFadeUI = BuildCrossFade(scene, root);

    eng::GameObject* proposal = scene.CreateObject("ProposeCityBuilder", root);
    proposal->SetActive(false);
    ui->refs.proposeCityBuilderGo = proposal;
    BuildTreasureHunt(scene, ui, root);
    BuildWordHunt(scene, root);

    ui->refs.dailyRewardsPanel = BuildDailyRewards(scene, ui, root);
    BuildItemShops(scene, ui, root);

    ui->refs.offlinePopUp = BuildOfflinePopUp(scene, root);
    auto* connection = AddObject<ConnectionManager>(scene, "ConnectionManager");
    NoConnectionPopup* noConnection = BuildNoConnectionPopup(scene, root);
    // The manager raises an event instead of calling the popup: true shows it and false hides it.
    // The popup has to be built first because the handler captures its pointer.
    connection->OfflineNotice.Add(noConnection, [noConnection](bool due) {
        if (due)
            noConnection->Show();
        else
            noConnection->Hide();
    });
    // The button is found by name and used directly, so BuildNoConnectionPopup must keep a child
    // called "TryAgainButton" that carries a Button. Renaming it there means renaming it here.
    connection->tryAgainButton =
        noConnection->transform()->Find("TryAgainButton")->gameObject()->GetComponent<eng::ui::Button>();
    auto* noInternet = AddObject<NoInternetPopUp>(scene, "NoInternetPopUp", root);
    // InformPlayer and BlockPlayer are two separate panels, each with its own button and handler.
    // Both start hidden while their parent stays active, so showing one means activating that
    // panel.
    eng::GameObject* inform = Child(scene, "InformPlayer", noInternet, false);
    auto* carryOn = scene.CreateObject("ContinueButton", inform->transform())->AddComponent<eng::ui::Button>();
    carryOn->onClick.Add<&NoInternetPopUp::ContinueRegardlessOfInternet>(noInternet);
    noInternet->informPlayer = inform;
    eng::GameObject* block = Child(scene, "BlockPlayer", noInternet, false);
    auto* retry = scene.CreateObject("RetryButton", block->transform())->AddComponent<eng::ui::Button>();
    retry->onClick.Add<&NoInternetPopUp::ContinueWithInternetOnClick>(noInternet);
    noInternet->blockPlayer = block;
    ui->refs.noInternetUI = noInternet;
    ui->refs.adsControlPanelUI = BuildNoAdsPanel(scene, root);
    // The manager is dereferenced here, so BuildManagers must already have created it.
    BuildBoostedStart(scene, root, *BoostedStartManager::Instance());

    ui->refs.newHeroScreen = BuildNewHeroScreen(scene, root)->gameObject();
    BuildTestTools(scene, root);
    ui->refs.newItemScreen = BuildNewItemScreen(scene, root);
    ui->refs.WhiteFlash = Hidden(scene, "WhiteFlash", root);
    // Created before the room wallets and the idle room, since both receive it. The wallets are
    // then kept in a local because BuildBannerLayout, the last step of this function, needs them.
    eng::GameObject* idleBox = Hidden(scene, "IdleBox", root);
    ui->refs.idleBox = idleBox;
    eng::GameObject* roomWallets = BuildRoomWallets(scene, root, idleBox);
    BuildIdleRoom(scene, idleBox);
    AddPunchingMachineUI(scene, root);
    BuildMissions(scene, ui, root);
    BuildChristmas(scene, ui, root);
    BuildBannerLayout(scene, ui, root, roomWallets);
    return canvas;
}

// The services sit below the features, screens and flow and report upward through their events; those above
// listen from here.
void ConnectServices() {
    // Each service is tested for null before its link is set, so a missing one is skipped and the
    // others are still connected.
    if (auto* ab = ABManager::Instance())
        ab->ValuesApplied.Add([] {
            // UIManager is looked up when the values arrive, not when the handler is added, so the
            // event has no effect while there is no UIManager.
            if (UIManager* ui = UIManager::Instance()) ui->SetItemShop(true);
        });
    // Unlike the handler above, this one binds GameManager as the receiver straight away, so it
    // must run after BuildManagers.
    if (auto* ads = AdManager::Instance()) ads->RewardPaid.Add<&GameManager::OnAdRewardPaid>(GameManager::Instance());
    if (auto* analytics = AnalyticsManager::Instance())
        analytics->levelIndexSource = [] {
            // The manager is looked up on each call, so the result is the index at that moment: 4
            // when `CurrentLevelIndex()` gives 4, and 0 when there is no LevelManager.
            const LevelManager* levels = LevelManager::Instance();
            return levels ? levels->CurrentLevelIndex() : 0;
        };
}

}  // namespace

// Each of the first three steps hands back something a later one needs: the pooler receives the
// canvas, the level manager receives the popup, and the canvas becomes the parent of the popup,
// the helpers and the city.
void BuildGameScene(eng::Scene& scene) {
    ObjectPooler* pooler = BuildManagers(scene);
    LevelManager* levels = BuildPlayerAndLevel(scene);
    eng::GameObject* canvas = BuildScreens(scene);
    BuildMetaHelpers(scene, canvas->transform());
    BuildCity(scene, canvas->transform());
    // Last on the canvas: the popup covers every screen.
    levels->uiForceInternetPopup = BuildForceInternetPopup(scene, canvas->transform());
    // The gem icons fly over the screens, so their pool parents them to the canvas.
    pooler->uiCanvas = canvas;
    // The links come after the objects. ConnectServices skips a service whose `Instance()` is
    // null, so calling it before BuildManagers would leave its links unset without any error.
    ConnectServices();
    ConnectGameplay();
    ConnectEconomy();
    ConnectScreens(scene);
}

// Builds the full game scene first and adds the editor manager to it, so a change to
// BuildGameScene also reaches the level editor.
void BuildLevelEditorScene(eng::Scene& scene) {
    BuildGameScene(scene);
    auto* editor = AddObject<LevelEditorManager>(scene, "LevelEditorManager");
    editor->hero = Characters::Tendrix;
    // The designer's level under test: the first level of the catalogue.
    const auto levels = scene.world()->Assets().LoadAll<LevelData>("LevelsData");
    // With an empty catalogue the editor keeps the `levelData` it started with; `front()` must not
    // be called on an empty list.
    if (!levels.empty()) editor->levelData = *levels.front();
}

}  // namespace scenes
