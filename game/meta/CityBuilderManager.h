#pragma once

#include "eng/core/Event.h"
#include "eng/core/Object.h"
#include "eng/routine/Coroutine.h"
#include "kit/SceneSingleton.h"

namespace eng {
class GameObject;
namespace ui {
class Label;
}
}  // namespace eng

namespace game {

class BetterBossRewardBuilding;
class BetterBonusLevelRewardBuilding;
class PlayerCityBuilder;

/// The city builder: characters freed in a level (`NumberOfPnjsMerged`) join the saved stock
/// (`TotalNumberOfPnjs`, "TotalNumberOfPnjs", 6 at first) when the city is entered; the city's buildings spend it.
/// Owns the enter and leave sequences, the end of the tutorial visit and the in-city interstitials.
class CityBuilderManager : public kit::SceneSingleton<CityBuilderManager> {
public:
    static constexpr const char* kTotalKey = "TotalNumberOfPnjs";
    static constexpr int kDefaultTotal = 6;
    static constexpr float kScaleStep = 0.005f;
    static constexpr float kMaxScale = 2.0f;
    static constexpr float kFirstInterstitialAt = 5.0f;
    static constexpr float kInterstitialEvery = 20.0f;
    static constexpr const char* kInCityPlacement = "ISInCity";
    static constexpr const char* kSkipPlacement = "InterstitialSkipCityBuilder";

    /// At each menu entry and bonus start: the level's count back to 0, the runner's scale to 1, the city hidden.
    void ResetValues();
    /// Hides the proposal and enters the city.
    void InitializeCityBuilder();
    /// The proposal's control.
    void GoToCityButton();
    /// Both leave controls: with "CITY_BUILDER_INTERSTITIAL_ONLY_IN_CITY" the leave waits for its interstitial.
    void NextLevelButton();
    /// Hides the proposal and leaves the city.
    void QuitCityBuilder();
    /// Ends the tutorial visit: no more payments or moves, the tutorial's leave control shows.
    void ShowNextLevelButton();

    int NumberOfPnjsMerged() const { return numberOfPnjsMerged; }
    /// Shows the count on the in-level counter and grows the runner a little while it is below twice its size.
    void SetNumberOfPnjsMerged(int value);
    int TotalNumberOfPnjs() const { return totalNumberOfPnjs; }
    /// Stores max(value, 0), shows it on the avatar's label and saves it.
    void SetTotalNumberOfPnjs(int value);
    bool CanUpgradeBuildings() const { return canUpgradeBuildings; }
    bool InCity() const { return inCity; }
    /// Whether the enter or the leave sequence runs.
    bool InTransition() const { return transition; }
    float TimeSpentInCity() const { return timeSpentInCity; }

    /// Extra gems of the boss win from the boss-reward building; none while it is not built.
    int GetCurrentBonusBossReward() const;
    /// Extra gems of the bonus-level chest from its reward building; none while it is not built.
    int GetCurrentBonusRewardLevelsBonus() const;

    /// The leave sequence ended (the light off, the level bar back): the flow prepares the next level.
    eng::Event<CityBuilderManager> CityLeft;

    eng::Handle<PlayerCityBuilder> playerCityBuilder;
    eng::Handle<eng::GameObject> cityBuilderGo;
    eng::Handle<eng::GameObject> cityBuilderCanvas;
    eng::Handle<eng::GameObject> leaveCityButtonTuto;
    eng::Handle<eng::GameObject> leaveCityButton;
    /// The in-level count; its parent object is the visible counter.
    eng::Handle<eng::ui::Label> numberOfPnjsMergedInLevelTmp;
    eng::Handle<BetterBossRewardBuilding> betterBossRewardBuilding;
    eng::Handle<BetterBonusLevelRewardBuilding> betterBonusLevelRewardBuilding;
    eng::Handle<eng::GameObject> vilainsRoot;
    /// The proposal to go to the city on the canvas (the screens' `proposeCityBuilderGo`): hidden when the city is
    /// entered or left. Set by the composition root.
    eng::Handle<eng::GameObject> proposal;

    /// The enter and leave sequences cover the scene (true) and uncover it (false): the screens' cross-fade plays it.
    eng::Event<CityBuilderManager, bool> SceneCovering;
    /// The city takes the screen (true, on entering: the level bar's nodes hide) or gives it back (false, on leaving).
    eng::Event<CityBuilderManager, bool> CityOnScreen;

    /// Characters freed during the current level and waiting for the city (`SetNumberOfPnjsMerged` shows them).
    int numberOfPnjsMerged = 0;

protected:
    void OnCreate() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }
    void OnUpdate() override;

private:
    void HideCounter();
    void RequestInterstitial();
    void OnSkipInterstitialClosed();
    eng::Coroutine EnterRoutine();
    eng::Coroutine LeaveRoutine();

    int totalNumberOfPnjs = kDefaultTotal;
    bool canUpgradeBuildings = false;
    float timeSpentInCity = 0;
    bool inCity = false;
    bool isShown = false;
    float currentIsCdInCity = 0;
    bool transition = false;
    bool waitingForSkipAd = false;
};

}  // namespace game
