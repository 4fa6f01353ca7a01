#include "scenes/ConnectScreens.h"

#include "eng/World.h"
#include "eng/scene/Show.h"
#include "game/economy/RewardedVideoWatchedAchievementUpdater.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveGameManager.h"
#include "game/kit/Extensions.h"
#include "game/meta/ChristmasManager.h"
#include "game/meta/CityBuilderManager.h"
#include "game/meta/GameController.h"
#include "game/screens/AchievenmentListIngame.h"
#include "game/screens/CrossFadeUI.h"
#include "game/screens/LevelProgressUI.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIManager.h"
#include "game/screens/UpgradeUI.h"

namespace scenes {

using namespace game;

namespace {

// Each T the build made, shown or hidden.
template <class T, class F>
void ForEach(eng::Scene& scene, F&& f) {
    for (T* each : scene.world()->FindObjectsOfType<T>(true)) f(*each);
}

// The features below the screens (game/meta/, game/economy/) tell what happened; the screens they reach are looked up
// at each raise, as the features did, since the menu and level bar in use are chosen at start-up.
void ConnectFeatures(eng::Scene& scene, UIManager* ui) {
    ForEach<CityBuilderManager>(scene, [ui](CityBuilderManager& city) {
        city.proposal = ui->refs.proposeCityBuilderGo;
        city.SceneCovering.Add([](bool covered) {
            UIManager* screens = UIManager::Instance();
            if (CrossFadeUI* fade = screens ? screens->refs.crossFadeUI.Get() : nullptr) {
                if (covered)
                    fade->HideScene();
                else
                    fade->RevealScene();
            }
        });
        city.CityOnScreen.Add([](bool inCity) {
            UIManager* screens = UIManager::Instance();
            if (LevelProgressUI* bar = screens ? screens->CurrentLevelProgress() : nullptr)
                SetShown(bar->progression, !inCity);
        });
    });
    ForEach<ChristmasManager>(scene, [](ChristmasManager& christmas) {
        christmas.PresentsCounted.Add([](bool complete) {
            if (MainMenuUI* menu = MainMenuUI::Current()) {
                eng::Show(menu->refs.missionsNotif, complete);
                eng::Show(menu->refs.missionsNotifMenu, complete);
            }
        });
    });
    ForEach<RewardedVideoWatchedAchievementUpdater>(scene, [](RewardedVideoWatchedAchievementUpdater& watched) {
        watched.MissionAdvanced.Add([] {
            if (AchievenmentListIngame* list = AchievenmentListIngame::Instance()) list->RefreshWindow();
        });
    });
    ForEach<GameController>(scene, [](GameController& hunt) {
        hunt.HeroWon.Add([](Characters hero) {
            if (MainMenuUI* menu = MainMenuUI::Current()) menu->ForceBuyHero(hero);
        });
    });
}

}  // namespace

void ConnectScreens(eng::Scene& scene) {
    if (UIManager* ui = UIManager::Instance()) {
        ConnectFeatures(scene, ui);
        // Looked up at each read, as the screens did; a scene without a phase machine warns and reads none.
        ui->phaseSource = [] {
            const GameManager* flow = GameManager::Instance();
            return flow ? flow->GetState() : EGamePhase::None;
        };
        ui->interstitialDueSource = [] {
            const GameManager* flow = GameManager::Instance();
            return flow && flow->ShouldShowInterstitial();
        };
        if (GameManager* flow = GameManager::Instance()) {
            ui->ContinueTapped.Add<&GameManager::TapCallback>(flow);
            ui->PhaseAsked.Add(flow, [flow](EGamePhase phase) { flow->ChangeState(phase); });
        }
    }
    ForEach<UpgradeUI>(scene,
                       [](UpgradeUI& widget) { widget.UpgradeBought.Add([] { SaveGameManager::SaveProgress(); }); });
}

}  // namespace scenes
