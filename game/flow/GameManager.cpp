/*
 * Drives the game scene through its phases: a state machine calls one enter handler per phase, and
 * handlers that wait for the player store a continuation for the next tap to run. The Init handler
 * starts the managers in a fixed order and moves on to Menu or, in the level editor, to Gameplay.
 * A finished level reports to OnLevelEnded, which picks an interstitial, the treasure hunt or a
 * result screen; the continuations then rebuild the level and return to Menu. One countdown,
 * raised after each interstitial handled here and run down every frame, paces the ads. Steps go
 * through With, so a missing manager drops its own step and the rest still run.
 */
#include "game/flow/GameManager.h"

#include <array>
#include <string>

#include "eng/Engine.h"
#include "eng/scene/Show.h"
#include "game/city/Building.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/BoostedStartManager.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/ItemShop.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerItems.h"
#include "game/economy/PlayerKeys.h"
#include "game/flow/SaveGameManager.h"
#include "game/gameplay/ArrowBounce.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/BodyPartHandler.h"
#include "game/gameplay/CollectableAndBodyPartRotator.h"
#include "game/gameplay/FootstepPlayer.h"
#include "game/gameplay/ItemCollectable.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelEditorManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerModelSwitcher.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/gameplay/WorldManager.h"
#include "game/kit/ObjectPooler.h"
#include "game/meta/AfkTimerSettings.h"
#include "game/meta/CityBuilderManager.h"
#include "game/meta/NotificationManager.h"
#include "game/records/EditorConfiguration.h"
#include "game/screens/AchievenmentListIngame.h"
#include "game/screens/BonusLevelSelectUIContainer.h"
#include "game/screens/CrossFadeUI.h"
#include "game/screens/DailyRewardsPanel.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/LevelProgressUI.h"
#include "game/screens/LevelSuccessUI.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/PreGameplayUI.h"
#include "game/screens/RandomItemReward.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/HapticManager.h"
#include "game/services/NoAdsTimerManager.h"
#include "game/services/PEXO.h"
#include "game/services/SoundManager.h"
#include "kit/TimeScale.h"
#include "meta/afktimer/PlayerAFKManager.h"

namespace game {

namespace {

// Runs `f` on the scene's T; a missing one has already been reported by `Instance`.
template <class T, class F>
void With(F&& f) {
    if (T* t = T::Instance()) f(*t);
}

// Null both when the scene has no LevelManager and when no level is loaded, so callers need only
// one test.
Level* CurrentLevel() {
    LevelManager* levels = LevelManager::Instance();
    return levels ? levels->LevelInstance.Get() : nullptr;
}

int CurrentLevelIndex() {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevelIndex() : 0;
}

// Without a city manager the count is 0, which callers read as nothing merged: EndOfLevelSetup
// then goes past the city builder and prepares the next level.
int NumberOfPnjsMerged() {
    const CityBuilderManager* city = CityBuilderManager::Instance();
    return city ? city->numberOfPnjsMerged : 0;
}

// The pacing rule for an interstitial that follows the level at `levelIndex`: ads enabled, the first two levels
// spared unless "IS_AFTER_FIRST_LEVEL" is on, and the countdown run out.
bool InterstitialDueAfter(const GameManager& game, int levelIndex) {
    const ABManager* ab = ABManager::Instance();
    // Indices count from 0, so with the flag off a win at index 1 is still spared and index 2 is
    // the first that can bring an ad. A missing ABManager acts like the flag being off.
    const bool afterFirstLevels = (ab && ab->ISAfterFirstLevel()) || levelIndex >= 2;
    const NoAdsTimerManager* noAds = NoAdsTimerManager::Instance();
    // A missing NoAdsTimerManager means no ad, whatever the other two tests say.
    return noAds && noAds->AdsEnabled() && afterFirstLevels && game.InterstitialCountdownPassed();
}

void NewRandomItem() {
    With<RandomItemReward>([](RandomItemReward& r) { r.GenerateRandomItem(); });
}

// The new random item is generated after the old level is reset and before the next one loads, so
// it is already chosen when LoadCurrentLevel runs.
void ResetAndLoadCurrentLevel() {
    With<LevelManager>([](LevelManager& l) { l.ResetLevel(); });
    NewRandomItem();
    With<LevelManager>([](LevelManager& l) { l.LoadCurrentLevel(); });
}

// The mission of winning five times with each hero, by `Characters` value 1 to 14.
constexpr std::array<const char*, 14> kHeroMissions{
    "5TimesVexmoor", "5TimesGranock", "5TimesQuillon", "5TimesTendrix", "5TimesBrakka", "5TimesOmbrax",  "5TimesCogrim",
    "5TimesRavik",   "5TimesDuskel",  "5TimesZephrin", "5TimesLumark",  "5TimesGrinzo", "5TimesAltivar", "5TimesHexana",
};

}  // namespace

// ---------------------------------------------------------------- creation and start-up

void GameManager::OnCreate() {
    SceneSingleton::OnCreate();
    // The base call can leave this object no longer alive. The machine is then not created:
    // GetState reports None and ChangeState does nothing.
    if (!IsAlive()) return;
    gameStateMachine_.emplace("GameManager SM");
    currentFramerate = 60;
    eng::QualitySettings::SetQualityLevel(1);
    // The level is read back from the engine because WatchFrameRate compares this field with 2 to
    // decide whether the lower-cost switch has already been made.
    currentQualityLevel = eng::QualitySettings::GetQualityLevel();
}

void GameManager::OnStart() {
    // Every handler has to be registered before the first ChangeState, since the Init handler
    // itself moves on to Menu or Gameplay before OnStart continues.
    auto& machine = *gameStateMachine_;
    machine.AddState(kit::State<EGamePhase>(EGamePhase::Init, [this] { OnInitEnter(); }));
    machine.AddState(kit::State<EGamePhase>(EGamePhase::Menu, [this] { OnMenuEnter(); }));
    machine.AddState(kit::State<EGamePhase>(EGamePhase::LevelSuccess, [this] { OnLevelSuccessEnter(); }));
    machine.AddState(kit::State<EGamePhase>(EGamePhase::LevelFailure, [this] { OnLevelFailureEnter(); }));
    machine.AddState(
        kit::State<EGamePhase>(EGamePhase::InterstitialEndOfLevel, [this] { OnInterstitialEndOfLevelEnter(); }));
    machine.AddState(kit::State<EGamePhase>(EGamePhase::InterstitialEndOfLevelFail,
                                            [this] { OnInterstitialEndOfLevelFailEnter(); }));
    machine.AddState(kit::State<EGamePhase>(EGamePhase::Gameplay, [this] { OnGameplayEnter(); }));
    machine.AddState(kit::State<EGamePhase>(EGamePhase::BonusStageSelect, [this] { OnBonusStageSelectEnter(); }));
    machine.AddState(kit::State<EGamePhase>(EGamePhase::BonusStageSuccess, [this] { OnBonusStageSuccessEnter(); }));
    // The machine starts in None, so this always runs: the whole start-up, Menu entry included, happens here.
    machine.ChangeState(EGamePhase::Init, true);
    // Runs after the whole start-up, so in the game the save is loaded and the menu is up by the
    // time notifications are set up.
    With<NotificationManager>([](NotificationManager& n) { n.Setup(); });
}

void GameManager::OnInitEnter() {
    const EditorConfiguration* editor = EditorConfiguration::Instance();
    const bool inEditor = editor && editor->IsLevelEditorScene();
    if (inEditor) eng::Debug::Log("[GameManager] Initializing Level Editor");
    // The one start-up order, of the game and of the level editor's scene; each step names the start-ups it runs
    // in. The editor's UI starts before the heroes and items load, the game's only after the save has loaded.
    enum : unsigned { kGame = 1, kEditor = 2, kBoth = kGame | kEditor };
    struct Step {
        unsigned in;
        void (*run)(GameManager&);
    };
    // The lambdas capture nothing and so convert to plain function pointers, which lets the table
    // be constexpr. A step that needs this object takes it through the GameManager parameter. The
    // order of the rows is the order of execution, so moving a row changes what the later managers
    // find ready.
    static constexpr Step kStartUp[] = {
        {kBoth,
         [](GameManager&) {
             With<ABManager>([](ABManager& ab) {
                 ab.Init();
                 // Nested inside the ABManager step because speedMulti is read only after Init has
                 // run; with no ABManager the speeds keep their own values.
                 With<RunnerSpeeds>([&ab](RunnerSpeeds& speeds) { speeds.ApplySpeedMultiplier(ab.speedMulti); });
             });
         }},
        {kEditor, [](GameManager&) { With<UIManager>([](UIManager& ui) { ui.Init(); }); }},
        {kBoth,
         [](GameManager&) {
             With<LevelManager>([](LevelManager& l) {
                 l.LoadHeroes();
                 l.LoadItems();
             });
         }},
        {kGame, [](GameManager&) { With<SaveGameManager>([](SaveGameManager& s) { s.LoadGame(); }); }},
        {kGame, [](GameManager&) { With<PlayerItems>([](PlayerItems& p) { p.Init(); }); }},
        {kGame, [](GameManager&) { With<UIManager>([](UIManager& ui) { ui.Init(); }); }},
        {kGame, [](GameManager&) { With<AdManager>([](AdManager& ads) { ads.Init(); }); }},
        {kBoth, [](GameManager&) { With<PlayerCurrency>([](PlayerCurrency& c) { c.Init(); }); }},
        {kBoth, [](GameManager&) { With<ObjectPooler>([](ObjectPooler& p) { p.Init(); }); }},
        {kBoth, [](GameManager&) { With<Player>([](Player& p) { p.Init(); }); }},
        {kBoth, [](GameManager&) { With<WorldManager>([](WorldManager& w) { w.Init(); }); }},
        {kBoth,
         [](GameManager& game) {
             With<LevelManager>([&game](LevelManager& l) {
                 l.Init();
                 // From here on a finished level reaches OnLevelEnded. The subscription belongs to
                 // start-up and is not repeated per level, because a second one could have a
                 // single level end handled twice.
                 l.LevelEnded.Add<&GameManager::OnLevelEnded>(&game);
             });
         }},
        {kGame,
         [](GameManager&) {
             With<HeroUnlocker>([](HeroUnlocker& h) {
                 h.Init();
                 h.CheckAndUnlockHero();
             });
         }},
        {kGame, [](GameManager&) { With<BodyPartHandler>([](BodyPartHandler& b) { b.Init(); }); }},
        {kGame, [](GameManager&) { With<AchievenmentListIngame>([](AchievenmentListIngame& a) { a.Init(); }); }},
        {kBoth, [](GameManager&) { With<SoundManager>([](SoundManager& s) { s.Init(); }); }},
        {kGame,
         [](GameManager&) {
             With<UIManager>([](UIManager& ui) {
                 if (ItemShop* shop = ui.CurrentItemShop()) shop->LoadActiveItems();
             });
         }},
        {kGame, [](GameManager&) { With<BoostedStartManager>([](BoostedStartManager& b) { b.Init(); }); }},
        {kGame, [](GameManager& game) { game.InitAfkTimer(); }},
        {kEditor, [](GameManager&) { With<LevelEditorManager>([](LevelEditorManager& e) { e.SetLevelHero(); }); }},
    };
    // The mask picks the rows by bit. In the editor it is 2: a kBoth row gives 3 & 2 = 2 and runs,
    // while a kGame row such as the save load gives 1 & 2 = 0 and is passed over.
    const unsigned which = inEditor ? kEditor : kGame;
    for (const Step& step : kStartUp)
        if (step.in & which) step.run(*this);
    eng::Application::SetTargetFrameRate(60);
    if (inEditor) {
        // The editor has no menu or tap to wait for and starts running at once. It calls the
        // machine directly, so the wait for saves in GameManager::ChangeState does not apply, and
        // the countdown is left at its initial value.
        gameStateMachine_->ChangeState(EGamePhase::Gameplay, false);
        return;
    }
    gameStateMachine_->ChangeState(EGamePhase::Menu, false);
    // The first interstitial under the pacing rule therefore waits out a full interval from
    // start-up, even when the first levels are not spared.
    StartInterstitialCountdown(ISPressure());
}

void GameManager::InitAfkTimer() {
    With<meta::PlayerAFKManager>([this](meta::PlayerAFKManager& afk) {
        // The AFK timer may outlive this scene, so its callbacks hold a handle rather than `this`.
        eng::Handle<GameManager> self(this);
        afk.Initialize(
            AfkTimerSettings(),
            [self] {
                // Tells the timer whether an interstitial can be shown at all: this scene is
                // alive, ads are enabled and one is available. The level-end countdown is not
                // consulted here.
                const AdManager* ads = AdManager::Instance();
                return self && self->AdsEnabled() && ads && ads->InterstitialAvailable();
            },
            [self] {
                if (!self) return false;
                const EGamePhase phase = self->GetState();
                const AdManager* ads = AdManager::Instance();
                const bool adShowing = ads && ads->isShowingAd;
                // Menu qualifies even while an ad is showing, Gameplay only without one; result
                // screens and the other phases do not qualify. Once the scene is gone the answer
                // is false.
                return (!adShowing && phase == EGamePhase::Gameplay) || phase == EGamePhase::Menu;
            },
            [](const std::string& placement) {
                if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial(placement);
            });
    });
}

// ---------------------------------------------------------------- phases and taps

void GameManager::ChangeState(EGamePhase gameState, bool toggleWaitForTap) {
    // The machine exists only after OnCreate, so an earlier call is dropped, not queued.
    if (!gameStateMachine_) return;
    // A level starts only once the previous level end's save is on disk, so a crash in it never loses that level.
    if (gameState == EGamePhase::Gameplay) eng::Prefs::WaitForSaves();
    gameStateMachine_->ChangeState(gameState, false);
}

EGamePhase GameManager::GetState() const {
    return gameStateMachine_ ? gameStateMachine_->CurrentPhase() : EGamePhase::None;
}

void GameManager::TapCallback() {
    // Taps that no phase is waiting for end here, without haptic feedback and without running an
    // old continuation again.
    if (!isWaitingForTap_) return;
    With<HapticManager>([](HapticManager& h) { h.TriggerHaptic(HapticType::Selection); });
    // Cleared before the continuation runs, not after. The menu that a failure tap leads to stores
    // its own continuation and sets the flag again; clearing it afterwards would wipe that out and
    // leave the menu deaf to taps.
    isWaitingForTap_ = false;
    // A copy runs: the continuation usually enters a waiting phase that replaces the stored one.
    auto continuation = tapCallback_;
    if (continuation) continuation();
}

// Only one continuation is held. Storing a new one replaces the old, so a phase handler must store
// its own on entry or the tap would run that of an earlier phase.
void GameManager::StoreContinuation(std::function<void()> continuation) {
    tapCallback_ = std::move(continuation);
    isWaitingForTap_ = true;
}

// Shared by the Menu phase and the bonus run. The bonus run calls it without entering Menu and
// goes straight on to Gameplay, whose entry turns the gameplay UI back on and sets the player
// running again.
void GameManager::StartOfRoundInitialization() {
    // Comes first because the city builder and daily reward branches below read the flags it
    // prepares.
    With<ABManager>([](ABManager& ab) { ab.Init(); });
    With<HeroUnlocker>([](HeroUnlocker& h) { h.CheckAndUnlockHero(); });
    With<UIManager>([](UIManager& ui) {
        if (MainMenuUI* menu = ui.CurrentMainMenu()) menu->Init();
    });
    // Slow frames are counted per round, so a few from each of many rounds do not add up to a
    // quality switch. A switch already made is not undone here.
    numberOfFpsDips = 0;
    With<UIManager>([](UIManager& ui) { ui.ToggleGameplayUI(false); });
    With<Player>([](Player& p) { p.ChangeState(EPlayerPhase::Idle); });
    With<BonusLevelSelectUIContainer>([](BonusLevelSelectUIContainer& b) { b.EnableBonusModel(false); });
    With<UIManager>([](UIManager& ui) { ui.ToggleMainMenuUI(true); });
    With<CollectableAndBodyPartRotator>([](CollectableAndBodyPartRotator& r) { r.Init(); });
    With<ArrowBounce>([](ArrowBounce& a) { a.Init(); });
    With<BattleManager>([](BattleManager& b) { b.Init(); });
    const ABManager* ab = ABManager::Instance();
    if (ab && ab->CityBuilder()) With<CityBuilderManager>([](CityBuilderManager& c) { c.ResetValues(); });
    if (ab && ab->DailyRewardsEnabled())
        With<UIManager>([](UIManager& ui) {
            if (DailyRewardsPanel* panel = ui.refs.dailyRewardsPanel.Get()) panel->InitAgainAtLevel2();
        });
    // Last on purpose: the scene is uncovered only when the player, the menu and the round's
    // managers have been set up.
    With<UIManager>([](UIManager& ui) {
        if (CrossFadeUI* fade = ui.refs.crossFadeUI.Get()) fade->RevealScene();
    });
}

void GameManager::OnMenuEnter() {
    StartOfRoundInitialization();
    // Stored before the event is raised, so listeners find the menu already waiting for its tap.
    StoreContinuation([this] { ChangeState(EGamePhase::Gameplay); });
    OnMenuEnterEvent.Invoke();
}

void GameManager::OnGameplayEnter() {
    With<AnalyticsManager>([](AnalyticsManager& a) { a.OnGameStarted(); });
    Level* level = CurrentLevel();
    // Looked up first but initialised only after the random reward has been reset and generated
    // again, so the collectable starts with this run's item in place. A level without a
    // collectable simply goes without that step.
    ItemCollectable* item = level ? level->FindItemCollectable() : nullptr;
    With<RandomItemReward>([](RandomItemReward& r) {
        r.ResetRandomItem();
        r.GenerateRandomItem();
    });
    if (item) item->Init();
    // No continuation is stored in this phase: once the starting tap has cleared the waiting flag,
    // further taps during the run do nothing in TapCallback.
    With<Player>([](Player& p) { p.ChangeState(EPlayerPhase::Running); });
    With<UIManager>([](UIManager& ui) {
        ui.ToggleGameplayUI(true);
        if (LevelProgressUI* bar = ui.CurrentLevelProgress()) bar->SwitchFromLevelDisplayToProgression(false);
    });
    With<HeroUnlocker>([](HeroUnlocker& h) { h.CheckAndUnlockHero(); });
    With<PlayerCurrency>([](PlayerCurrency& c) { c.Init(); });
    With<BodyPartHandler>([](BodyPartHandler& b) { b.Init(); });
    OnGameplayEnterEvent.Invoke();
}

void GameManager::OnLevelSuccessEnter() {
    With<HeroUnlocker>([](HeroUnlocker& h) { h.CheckAndUnlockHero(); });
    With<SoundManager>([](SoundManager& s) { s.PlaySfxOneShot(SoundContext::Gameplay, SoundType::Game_LevelSuccess); });
    With<HapticManager>([](HapticManager& h) { h.TriggerHaptic(HapticType::Success); });
    With<UIManager>([](UIManager& ui) { ui.ToggleGameplayUI(false); });
    With<Player>([](Player& p) { p.ChangeState(EPlayerPhase::Celebration); });
    With<UIManager>([](UIManager& ui) { ui.ToggleLevelSuccessUI(true); });
    // Counted on entry to the phase, so a win that first shows an ad or opens the treasure hunt
    // gets its progress afterwards. Bonus levels count separately, in OnBonusStageSuccessEnter.
    With<AchievementManager>([](AchievementManager& a) { a.AddAchievementProgress("Finish", 1); });
    StoreContinuation([this] { SuccessContinuation(); });
}

void GameManager::OnLevelFailureEnter() {
    With<HeroUnlocker>([](HeroUnlocker& h) { h.CheckAndUnlockHero(); });
    With<HapticManager>([](HapticManager& h) { h.TriggerHaptic(HapticType::Failure); });
    With<SoundManager>([](SoundManager& s) { s.PlaySfxOneShot(SoundContext::Gameplay, SoundType::Game_LevelFail); });
    With<UIManager>([](UIManager& ui) { ui.ToggleGameplayUI(false); });
    With<Player>([](Player& p) { p.ChangeState(EPlayerPhase::Fail); });
    With<UIManager>([](UIManager& ui) { ui.ToggleLevelFailedUI(true); });
    StoreContinuation([this] { FailureContinuation(); });
}

void GameManager::OnInterstitialEndOfLevelEnter() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // Subscribed before the ad is requested, so a completion raised during ShowInterstitial itself
    // is still heard. This phase stores no continuation; the completion handler is what moves the
    // game on.
    ads->InterstitialCompleted.Add<&GameManager::OnInterstitialEndOfLevelCompleted>(this);
    ads->ShowInterstitial("EndLevel");
}

void GameManager::OnInterstitialEndOfLevelFailEnter() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    ads->InterstitialCompleted.Add<&GameManager::OnInterstitialEndOfLevelFailed>(this);
    ads->ShowInterstitial("EndLevelFail");
}

void GameManager::OnBonusStageSelectEnter() {
    With<BonusLevelSelectUIContainer>([](BonusLevelSelectUIContainer& b) { b.EnableBonusModel(true); });
    With<SoundManager>([](SoundManager& s) { s.PlaySfxOneShot(SoundContext::Gameplay, SoundType::Game_LevelSuccess); });
    // Replaces the success screen's continuation, so the tap on the offer starts the bonus level
    // instead of running the level-end choice a second time.
    StoreContinuation([this] { DoEnterGameplayStateWithBonusLevel(); });
}

void GameManager::OnBonusStageSuccessEnter() {
    // OnLevelEnded does not lead to this phase by any of its branches, so the level's loose bodies
    // are settled here as well.
    SettleFinishedLevel();
    With<UIManager>([](UIManager& ui) { ui.ToggleBonusLevelSuccess(true); });
    With<SoundManager>([](SoundManager& s) { s.PlaySfxOneShot(SoundContext::Gameplay, SoundType::Game_LevelSuccess); });
    With<AchievementManager>([](AchievementManager& a) { a.AddAchievementProgress("BnsLvl", 1); });
    StoreContinuation([this] { BonusContinuation(); });
}

// ---------------------------------------------------------------- level end

void GameManager::OnLevelEnded(bool successfully) {
    const ABManager* ab = ABManager::Instance();
    if (!ab) return;
    // Every way on from here opens a level-end screen (an interstitial, the treasure hunt, the result).
    SettleFinishedLevel();
    if (successfully) {
        With<AnalyticsManager>([](AnalyticsManager& a) { a.OnGameWon(); });
        const LevelManager* levels = LevelManager::Instance();
        // A level whose hero has no record has no hero mission to advance.
        if (ab->MissionsEnabled() && levels && levels->currentLevelHero) {
            const int hero = static_cast<int>(levels->currentLevelHero->hero);
            // Hero 1 maps to entry 0 and hero 14 to entry 13. A value such as 0 or 15 has no
            // mission and advances nothing, which also keeps the array index in range.
            if (hero >= 1 && hero <= static_cast<int>(kHeroMissions.size()))
                With<AchievementManager>([hero](AchievementManager& a) {
                    a.AddAchievementProgress(kHeroMissions[static_cast<size_t>(hero - 1)], 1);
                });
        }
        // The ad goes before the result screen only when no flag places it elsewhere. With the
        // after-rewards or city-only placement the choice is left to SuccessContinuation, after
        // the result screen's tap; with IsBeforeEndFight on, the win goes on without an ad here.
        if (!ab->ISPlacementAfterRewards() && !ab->CityBuilderInterstitialOnlyInCity() && ShouldShowInterstitial() &&
            !ab->IsBeforeEndFight())
            ChangeState(EGamePhase::InterstitialEndOfLevel);
        else
            SuccessEnding();
        return;
    }
    // After a failure the full pacing rule applies only with the timer flag on or at index 0. At
    // index 3 with the flag off, 20 seconds left on the countdown do not hold the ad back: enabled
    // ads are enough.
    const bool due =
        (ab->FailInterstitialBasedOnTimer() || CurrentLevelIndex() <= 0) ? ShouldShowInterstitial() : AdsEnabled();
    ChangeState(due ? EGamePhase::InterstitialEndOfLevelFail : EGamePhase::LevelFailure);
}

void GameManager::SettleFinishedLevel() {
    // What is left moving of the level only plays on behind the screens: it comes to rest and sleeps.
    if (Level* level = CurrentLevel()) level->SettleLooseBodies();
}

void GameManager::SuccessEnding() {
    const PlayerKeys* keys = PlayerKeys::Instance();
    // Exactly three collected keys open the treasure hunt. OnMiniGameCompleted later enters
    // LevelSuccess, so both ways end on the same screen.
    if (keys && keys->CollectedKeys() == 3) {
        // The phase stays as it is until the treasure hunt ends.
        With<UIManager>([](UIManager& ui) { ui.ToggleMiniGame(); });
        return;
    }
    ChangeState(EGamePhase::LevelSuccess);
}

// Runs on the tap that leaves the success screen. As an example of the index shift, a win at index
// 1 finds the current index at 2; subtracting 1 keeps that level among the spared ones, where the
// unshifted index would already allow an ad.
void GameManager::SuccessContinuation() {
    const ABManager* ab = ABManager::Instance();
    if (!ab) return;
    // The index has moved on to the next level by the tap; the first-levels rule is about the level just won.
    const bool wonLevelDue = InterstitialDueAfter(*this, CurrentLevelIndex() - 1);
    if (ab->ISPlacementAfterRewards() && !ab->CityBuilderInterstitialOnlyInCity()) {
        const Level* level = CurrentLevel();
        // The bonus offer goes ahead of the ad: a level that has a bonus shows no interstitial on
        // this path, even when one is due.
        if (level && level->HasBonusLevel()) {
            With<BonusLevelSelectUIContainer>([](BonusLevelSelectUIContainer& b) { b.EnableBonusModel(true); });
            ChangeState(EGamePhase::BonusStageSelect);
        } else if (wonLevelDue) {
            // The completion handler calls EndOfLevelSetup under this placement, so both this
            // branch and the one below arrive at the same step.
            ChangeState(EGamePhase::InterstitialEndOfLevel);
        } else {
            EndOfLevelSetup();
        }
        return;
    }
    // With the city-only placement an ad is shown here only when nothing was merged. With neither
    // placement flag on, OnLevelEnded has already decided about the ad before the result screen,
    // so the setup follows directly.
    if (ab->CityBuilderInterstitialOnlyInCity() && NumberOfPnjsMerged() <= 0 && wonLevelDue)
        ChangeState(EGamePhase::InterstitialEndOfLevel);
    else
        EndOfLevelSetup();
}

void GameManager::EndOfLevelSetup() {
    const ABManager* ab = ABManager::Instance();
    if (!ab) return;
    const Level* level = CurrentLevel();
    const bool hasBonusLevel = level && level->HasBonusLevel();
    // Under the after-rewards placement SuccessContinuation has already made the bonus choice.
    // Without this test, a level end coming back from there could offer the bonus again.
    if (hasBonusLevel && !ab->ISPlacementAfterRewards() && !ab->CityBuilderInterstitialOnlyInCity()) {
        With<BonusLevelSelectUIContainer>([](BonusLevelSelectUIContainer& b) { b.EnableBonusModel(true); });
        ChangeState(EGamePhase::BonusStageSelect);
        return;
    }
    With<UIManager>([](UIManager& ui) { ui.ToggleLevelSuccessUI(false); });
    // The index has already moved on, so a win at index 0 arrives here as 1 and skips the city,
    // while a win at index 1 arrives as 2 and can open it. At least one merge is needed as well.
    if (ab->CityBuilder() && CurrentLevelIndex() > 1 && NumberOfPnjsMerged() > 0) {
        // The phase does not change: the city builder comes back through QuitCityBuilder.
        if (eng::Prefs::HasKey(Building::kTutoCompletedKey))
            With<UIManager>([](UIManager& ui) { eng::Show(ui.refs.proposeCityBuilderGo, true); });
        else
            With<CityBuilderManager>([](CityBuilderManager& c) { c.InitializeCityBuilder(); });
        return;
    }
    PrepareNextLevel();
}

// The one way to the next level after a normal win, also used on leaving the city. The level is
// replaced first, then the body parts and the player are set up, and Menu comes last because its
// entry arms the tap that starts the run.
void GameManager::PrepareNextLevel() {
    ResetAndLoadCurrentLevel();
    With<BodyPartHandler>([](BodyPartHandler& b) { b.Init(); });
    With<Player>([](Player& p) {
        p.Init();
        p.Reset();
    });
    ChangeState(EGamePhase::Menu);
}

// Unlike PrepareNextLevel, no new random item is generated between reset and load. The next entry
// into Gameplay resets and generates it in any case.
void GameManager::FailureContinuation() {
    With<LevelManager>([](LevelManager& l) {
        l.ResetLevel();
        l.LoadCurrentLevel();
    });
    With<BodyPartHandler>([](BodyPartHandler& b) { b.Init(); });
    With<Player>([](Player& p) {
        p.Init();
        p.Reset();
    });
    ChangeState(EGamePhase::Menu);
}

void GameManager::DoEnterGameplayStateWithBonusLevel() {
    // The offer's tap leaves the won level's screen behind: it must not stay up, pressable, over the bonus run.
    With<UIManager>([](UIManager& ui) {
        if (LevelSuccessUI* screen = ui.refs.levelSuccessUI.Get()) screen->Hide();
    });
    // The flag is set and the bonus level loaded before the reset and reload below, so
    // LoadCurrentLevel runs with both in place. BonusContinuation takes them back.
    With<LevelManager>([](LevelManager& l) { l.isInBonusLevel = true; });
    if (Level* level = CurrentLevel()) level->LoadBonusLevel();
    With<LevelManager>([](LevelManager& l) {
        l.ResetLevel();
        l.LoadCurrentLevel();
    });
    With<BodyPartHandler>([](BodyPartHandler& b) { b.Init(); });
    With<Player>([](Player& p) {
        p.Init();
        p.Reset();
    });
    StartOfRoundInitialization();
    // Everything below has to follow this call: entering Gameplay turns the gameplay UI on and
    // starts the player running, which could undo changes made earlier.
    ChangeState(EGamePhase::Gameplay);
    const ABManager* ab = ABManager::Instance();
    // Type 0, also used without an ABManager, switches to the female model. Type 2 brings its own
    // model, charge animation, footsteps and speed. Other values, such as 1, leave the model and
    // speed as they are.
    const int64_t bonusLevelType = ab ? ab->BonusLevelType() : 0;
    if (bonusLevelType == 0) {
        With<PlayerModelSwitcher>([](PlayerModelSwitcher& m) { m.TriggerFemaleModel(); });
    } else if (bonusLevelType == 2) {
        With<PlayerModelSwitcher>([](PlayerModelSwitcher& m) { m.TriggerZorvakModel(); });
        With<Player>([](Player& p) {
            if (PlayerAnimation* animation = p.refs.playerAnimation.Get()) animation->TriggerChargeAnimation(true);
        });
        With<FootstepPlayer>([](FootstepPlayer& f) { f.Init(SoundContext::HeroGranock, SoundType::Foot_Walk); });
        // The run is a quarter faster than flying: a forwardFlySpeed of 8 gives a forwardSpeed of
        // 10.
        With<RunnerSpeeds>([](RunnerSpeeds& s) { s.forwardSpeed = s.forwardFlySpeed * 1.25f; });
    }
    With<UIManager>([](UIManager& ui) {
        if (GameplayUI* hud = ui.refs.gameplayUI.Get()) {
            if (PreGameplayUI* pre = hud->preGameplayUI.Get()) pre->TriggerButtons(false);
            // The armour window and restart button are hidden for the bonus run only;
            // BonusContinuation shows both again, so a control added here needs its counterpart
            // there.
            eng::Show(hud->armorWindow, false);
            eng::Show(hud->restartButton, false);
        }
        if (LevelProgressUI* bar = ui.CurrentLevelProgress()) eng::Show(bar->levelDisplay, false);
    });
    With<WorldManager>([](WorldManager& w) { w.SetBonusLevelWorld(); });
}

void GameManager::BonusContinuation() {
    // Cleared before the reload below, so that LoadCurrentLevel brings back a normal level instead
    // of another bonus run.
    With<LevelManager>([](LevelManager& l) { l.isInBonusLevel = false; });
    With<UIManager>([](UIManager& ui) {
        GameplayUI* hud = ui.refs.gameplayUI.Get();
        if (!hud) return;
        eng::Show(hud->armorWindow, true);
        if (PreGameplayUI* pre = hud->preGameplayUI.Get()) {
            pre->gameObject()->SetActive(false);
            pre->TriggerButtons(true);
        }
        eng::Show(hud->restartButton, true);
    });
    // The bonus level is deleted while its owner is still the current level, before ResetLevel and
    // the reload.
    if (Level* level = CurrentLevel()) level->DeleteBonusLevel();
    // Triggered whatever the bonus type was, so the next run starts with the male model even after
    // a type that had not changed it.
    With<PlayerModelSwitcher>([](PlayerModelSwitcher& m) { m.TriggerMaleModel(); });
    NewRandomItem();
    With<LevelManager>([](LevelManager& l) {
        l.ResetLevel();
        l.LoadCurrentLevel();
    });
    With<BodyPartHandler>([](BodyPartHandler& b) { b.Init(); });
    With<Player>([](Player& p) {
        p.Init();
        p.Reset();
    });
    ChangeState(EGamePhase::Menu);
}

void GameManager::OnMiniGameCompleted() { ChangeState(EGamePhase::LevelSuccess); }

void GameManager::QuitCityBuilder() { PrepareNextLevel(); }

// The menu entry sets the player to Idle and waits for a tap, so a restarted level does not begin
// running by itself.
void GameManager::RestartCurrentLevel() {
    With<LevelManager>([](LevelManager& l) { l.LoadCurrentLevel(); });
    ChangeState(EGamePhase::Menu);
}

eng::Coroutine GameManager::GoStraightToBonusLevelRoutine() {
    With<UIManager>([](UIManager& ui) {
        if (CrossFadeUI* fade = ui.refs.crossFadeUI.Get()) fade->HideScene();
    });
    // Gives the fade a second to cover the picture, so the success screen's removal and the level
    // swap happen behind it.
    co_yield eng::WaitForSeconds{1.0f};
    With<UIManager>([](UIManager& ui) {
        if (LevelSuccessUI* screen = ui.refs.levelSuccessUI.Get()) screen->Hide();
    });
    DoEnterGameplayStateWithBonusLevel();
    With<UIManager>([](UIManager& ui) {
        if (CrossFadeUI* fade = ui.refs.crossFadeUI.Get()) fade->RevealScene();
    });
}

// ---------------------------------------------------------------- interstitials

bool GameManager::AdsEnabled() const {
    const NoAdsTimerManager* noAds = NoAdsTimerManager::Instance();
    return noAds && noAds->AdsEnabled();
}

// The setting is used as seconds, since OnUpdate subtracts unscaled frame time from the countdown:
// a value of 30 spaces the ads by 30 real seconds. Without an ABManager it is 0 and adds no wait.
float GameManager::ISPressure() const {
    const ABManager* ab = ABManager::Instance();
    return ab ? static_cast<float>(ab->ISPressure()) : 0.0f;
}

// Judges the current index, which suits a level that has just ended. After the success screen's
// tap the index has moved on, which is why SuccessContinuation calls the helper with its own
// value.
bool GameManager::ShouldShowInterstitial() const { return InterstitialDueAfter(*this, CurrentLevelIndex()); }

void GameManager::StartInterstitialCountdown(float countDown) {
    // With 12 seconds left, a call with 30 raises the countdown to 30; with 40 left it stays at
    // 40. A long wait earned by a rewarded video is thus not cut short by a later, smaller
    // interval.
    if (countDown > interstitialCountdown) interstitialCountdown = countDown;
}

void GameManager::OnAdRewardPaid() { StartInterstitialCountdown(AdManager::kCountdownAfterReward); }

// The phase stays as it is during this ad. Its completion handler restarts the countdown and
// unsubscribes, with no phase change.
void GameManager::ShowInterstitialMidLevel() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    ads->InterstitialCompleted.Add<&GameManager::OnInterstitialMidLevelCompleted>(this);
    ads->ShowInterstitial("MidLevel");
}

void GameManager::ShowInterstitialBeforeEndFight() {
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        // Nothing would ever clear the flag, and the runner waits on it.
        isCurrentlyPlaying = false;
        return;
    }
    ads->InterstitialCompleted.Add<&GameManager::OnInterstitialBeforeEndfightCompleted>(this);
    ads->ShowInterstitial("BeforeEndFight");
}

void GameManager::OnInterstitialEndOfLevelCompleted() {
    // Restarted before the flow moves on, so any pacing check made further along already sees the
    // new interval.
    StartInterstitialCountdown(ISPressure());
    // InterstitialCompleted serves all the placements. A handler left subscribed would also answer
    // the next ad, for example one in the middle of a level, and change the phase from there.
    With<AdManager>([this](AdManager& ads) {
        ads.InterstitialCompleted.Remove<&GameManager::OnInterstitialEndOfLevelCompleted>(this);
    });
    const ABManager* ab = ABManager::Instance();
    if (!ab) return;
    const bool onlyInCity = ab->CityBuilderInterstitialOnlyInCity();
    // Picks up where the ad interrupted. If it was shown after the result screen, the setup of the
    // next step remains; if it came straight from OnLevelEnded, the treasure hunt or result screen
    // is still to come.
    if ((ab->ISPlacementAfterRewards() && !onlyInCity) || (onlyInCity && NumberOfPnjsMerged() <= 0))
        EndOfLevelSetup();
    else
        SuccessEnding();
}

void GameManager::OnInterstitialEndOfLevelFailed() {
    StartInterstitialCountdown(ISPressure());
    With<AdManager>([this](AdManager& ads) {
        ads.InterstitialCompleted.Remove<&GameManager::OnInterstitialEndOfLevelFailed>(this);
    });
    // OnLevelEnded has already decided that the level was lost, so the result screen follows with
    // no further choice.
    ChangeState(EGamePhase::LevelFailure);
}

void GameManager::OnInterstitialMidLevelCompleted() {
    StartInterstitialCountdown(ISPressure());
    With<AdManager>([this](AdManager& ads) {
        ads.InterstitialCompleted.Remove<&GameManager::OnInterstitialMidLevelCompleted>(this);
    });
}

void GameManager::OnInterstitialBeforeEndfightCompleted() {
    StartInterstitialCountdown(ISPressure());
    With<AdManager>([this](AdManager& ads) {
        ads.InterstitialCompleted.Remove<&GameManager::OnInterstitialBeforeEndfightCompleted>(this);
    });
    // Releases the runner once the ad is over, after the countdown has been restarted and the
    // handler removed.
    isCurrentlyPlaying = false;
}

// ---------------------------------------------------------------- every frame

void GameManager::OnUpdate() {
    // Unscaled, so a frozen game (AFK timer, popups) still paces interstitials.
    if (interstitialCountdown > 0) interstitialCountdown -= eng::Time::UnscaledDeltaTime();
    ReadDebugKeys();
    WatchFrameRate();
}

void GameManager::ReadDebugKeys() {
    if (eng::Input::GetKeyDown(eng::KeyCode::P)) kit::TimeScale::Set(0);
    if (eng::Input::GetKeyDown(eng::KeyCode::O)) kit::TimeScale::Set(1);
    if (eng::Input::GetKeyDown(eng::KeyCode::I)) kit::TimeScale::Set(0.3f);
}

void GameManager::WatchFrameRate() {
    // Quality level 2 is the end of the watch: once it is reached no more frames are counted, and
    // nothing here goes back to level 1.
    if (GetState() != EGamePhase::Gameplay || currentQualityLevel == 2) return;
    const AdManager* ads = AdManager::Instance();
    // Frames drawn while an ad is up say nothing about the game's own speed and are left out of
    // the count.
    if (ads && ads->isShowingAd) return;
    const float dt = eng::Time::UnscaledDeltaTime();
    // A frame of no time is not a slow frame.
    if (dt <= 0) return;
    currentFramerate = 1.0f / dt;
    // A frame of 0.05 s gives 20 and counts as slow; one of 0.02 s gives 50 and does not. Good
    // frames do not reset the count, so slow ones need not be consecutive: with the default limit,
    // the thirtieth in a round triggers the switch.
    if (currentFramerate < 25) ++numberOfFpsDips;
    if (numberOfFpsDips >= maxFPSDipsAllowed) {
        eng::QualitySettings::SetQualityLevel(2);
        currentQualityLevel = eng::QualitySettings::GetQualityLevel();
    }
}

bool GameManager::MouseOrTouchDown() const {
    if (eng::Input::touchCount() <= 0) return false;
    const eng::Touch touch = eng::Input::GetTouch(0);
    // Only the frame in which the first touch begins counts, and the top quarter of the screen is
    // excluded: at a height of 2000, y must be under 1500.
    return touch.phase == eng::TouchPhase::Began && touch.position.y < eng::Screen::height() * 0.75f;
}

}  // namespace game
