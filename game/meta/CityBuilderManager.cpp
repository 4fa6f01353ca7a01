/*
 * Runs a visit to the city as two coroutines, one to enter and one to leave, which swap lights and
 * objects while the scene is covered. Entering adds the characters freed in the level to the stock
 * kept in Prefs, and leaving ends with the CityLeft event. The inCity and transition flags guard
 * both directions, so a visit can't start twice and the two sequences can't overlap. While a visit
 * lasts, the per-frame update times its interstitials. ResetValues clears the level's count but
 * leaves the saved stock alone.
 */
#include "game/meta/CityBuilderManager.h"

#include <cmath>

#include "eng/core/Time.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Widgets.h"
#include "game/city/Building.h"
#include "game/city/BuildingEffects.h"
#include "game/city/CityActors.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/LightSwitcher.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/kit/Extensions.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"
#include "sdk/bridge/QuorlVantle.h"

namespace game {

namespace {

// Seconds waited inside the two sequences: entering takes 1.25 + 1.5 = 2.75 s before the city is
// usable, leaving 1.25 + 1.0 = 2.25 s before CityLeft is raised.
constexpr float kFlyUpWait = 1.25f;
constexpr float kEnterFadeWait = 1.5f;
constexpr float kLeaveFadeWait = 1.0f;
constexpr float kLandDelay = 0.2f;

void Track(const char* event, double value) { sdk::QuorlVantle::Bridge().TrackDesignEvent(event, value); }

void LightHaptic() {
    // Through the player's setting, like every other haptic of the game.
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerHaptic(HapticType::LightImpact);
}

void SwitchLight(bool toCity) {
    if (LightSwitcher* lights = LightSwitcher::Instance()) lights->SwitchFromMainToCity(toCity);
}

const ABManager* Switches() { return ABManager::Instance(); }

}  // namespace

void CityBuilderManager::OnCreate() {
    SceneSingleton::OnCreate();
    // The base call can end with this object no longer alive; going on would then load and write
    // the stock from a dead instance.
    if (!IsAlive()) return;
    // Going through the setter also fills the avatar's label and writes the value back, so the key
    // exists from the first run on.
    SetTotalNumberOfPnjs(eng::Prefs::GetInt(kTotalKey, kDefaultTotal));
    // The count starts at 0 without growing the runner: nothing was freed yet.
    numberOfPnjsMerged = 0;
    if (eng::ui::Label* label = numberOfPnjsMergedInLevelTmp.Get()) label->SetText("0");
    HideCounter();
    SetShown(cityBuilderGo, false);
}

void CityBuilderManager::HideCounter() {
    if (eng::ui::Label* label = numberOfPnjsMergedInLevelTmp.Get())
        if (eng::Transform* parent = label->transform()->parent()) SetShown(parent->gameObject(), false);
}

void CityBuilderManager::ResetValues() {
    numberOfPnjsMerged = 0;
    if (eng::ui::Label* label = numberOfPnjsMergedInLevelTmp.Get()) label->SetText("0");
    HideCounter();
    // Undoes the growth that SetNumberOfPnjsMerged built up during the level.
    if (Player* player = Player::Instance()) player->transform()->SetLocalScale(eng::Vector3::One());
    SetShown(cityBuilderGo, false);
    SetShown(cityBuilderCanvas, false);
}

void CityBuilderManager::SetNumberOfPnjsMerged(int value) {
    numberOfPnjsMerged = value;
    eng::ui::Label* label = numberOfPnjsMergedInLevelTmp.Get();
    if (label) label->SetText(std::to_string(value));
    if (Player* player = Player::Instance()) {
        eng::Transform* runner = player->transform();
        const eng::Vector3 scale = runner->localScale();
        // The growth is one step per call, whatever the value passed: from scale 1, about 200
        // calls reach the limit of 2. Only x is tested, which relies on the three axes growing
        // together.
        if (scale.x < kMaxScale)
            runner->SetLocalScale({scale.x + kScaleStep, scale.y + kScaleStep, scale.z + kScaleStep});
    }
    if (label)
        if (eng::Transform* parent = label->transform()->parent()) SetShown(parent->gameObject(), true);
}

void CityBuilderManager::SetTotalNumberOfPnjs(int value) {
    // A negative total is stored as 0, so spending 5 from a stock of 3 leaves 0 and not -2. The
    // label and the save both use this corrected value.
    totalNumberOfPnjs = value < 0 ? 0 : value;
    if (PlayerCityBuilder* avatar = playerCityBuilder.Get())
        if (eng::ui::Label* label = avatar->pnjAvailablesToBuildTmp.Get())
            label->SetText(std::to_string(totalNumberOfPnjs));
    eng::Prefs::SetInt(kTotalKey, totalNumberOfPnjs);
}

// An unset building handle gives 0, so a caller can add the result without a check of its own.
int CityBuilderManager::GetCurrentBonusBossReward() const {
    const BetterBossRewardBuilding* building = betterBossRewardBuilding.Get();
    return building ? building->GetCurrentBonusBossReward() : 0;
}

int CityBuilderManager::GetCurrentBonusRewardLevelsBonus() const {
    const BetterBonusLevelRewardBuilding* building = betterBonusLevelRewardBuilding.Get();
    return building ? building->GetCurrentBonusRewardLevelsBonus() : 0;
}

void CityBuilderManager::InitializeCityBuilder() {
    SetShown(proposal, false);
    if (transition || inCity) return;
    // Set before the routine starts, because inCity stays false for the first 2.75 s and couldn't
    // stop a second press by itself.
    transition = true;
    StartRoutine(EnterRoutine());
}

void CityBuilderManager::GoToCityButton() {
    LightHaptic();
    Track("City:GotoCityButton", 0);
    InitializeCityBuilder();
}

void CityBuilderManager::NextLevelButton() {
    // One leave per visit: a second press (or the other control) while it runs does nothing.
    if (!inCity || transition || waitingForSkipAd) return;
    LightHaptic();
    Track("City:GoNextLevelButton", 0);
    const ABManager* ab = Switches();
    AdManager* ads = AdManager::Instance();
    if (ab && ab->CityBuilderInterstitialOnlyInCity() && ads) {
        // The level is reloaded only once the ad has closed; a request that shows nothing completes at once.
        waitingForSkipAd = true;
        // Subscribed before the request is made: a completion raised inside ShowInterstitial would
        // otherwise be missed, and waitingForSkipAd would then block every later press.
        ads->InterstitialCompleted.Add<&CityBuilderManager::OnSkipInterstitialClosed>(this);
        ads->ShowInterstitial(kSkipPlacement);
        return;
    }
    QuitCityBuilder();
}

void CityBuilderManager::OnSkipInterstitialClosed() {
    // Unsubscribes first, so completions of the in-city interstitials, raised on the same event,
    // don't end a later visit.
    if (AdManager* ads = AdManager::Instance())
        ads->InterstitialCompleted.Remove<&CityBuilderManager::OnSkipInterstitialClosed>(this);
    if (!waitingForSkipAd) return;
    waitingForSkipAd = false;
    QuitCityBuilder();
}

void CityBuilderManager::QuitCityBuilder() {
    // The proposal is hidden even when the guard below refuses to leave.
    SetShown(proposal, false);
    if (transition || !inCity) return;
    transition = true;
    StartRoutine(LeaveRoutine());
}

void CityBuilderManager::ShowNextLevelButton() {
    // Stays off until the next entry, which sets it again.
    canUpgradeBuildings = false;
    SetShown(leaveCityButtonTuto, true);
}

void CityBuilderManager::OnUpdate() {
    if (!inCity) return;
    const float dt = eng::Time::DeltaTime();
    timeSpentInCity += dt;
    currentIsCdInCity += dt;
    const ABManager* ab = Switches();
    if (!ab) return;
    // The first switch wins when both are on. It asks for one interstitial per visit, at 20 s,
    // with isShown as the mark that it was requested.
    if (ab->CityBuilderInterstitialBeforeRewards()) {
        if (timeSpentInCity >= kInterstitialEvery && !isShown) {
            isShown = true;
            RequestInterstitial();
        }
    } else if (ab->CityBuilderInterstitialOnlyInCity()) {
        // Here isShown picks the wait instead: 5 s for the first request and 20 s after that, so
        // requests fall at about 5, 25 and 45 s of the visit.
        const float due = isShown ? kInterstitialEvery : kFirstInterstitialAt;
        if (currentIsCdInCity >= due) {
            isShown = true;
            currentIsCdInCity = 0;
            RequestInterstitial();
        }
    }
}

// Nothing waits for this request and the visit goes on meanwhile. Without an AdManager it does
// nothing, yet OnUpdate has already counted it as made.
void CityBuilderManager::RequestInterstitial() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial(kInCityPlacement);
}

eng::Coroutine CityBuilderManager::EnterRoutine() {
    if (PlayerAnimation* runner = PlayerAnimation::instance) runner->TriggerFlyUp();
    co_yield eng::WaitForSeconds{kFlyUpWait};
    SceneCovering.Invoke(true);
    co_yield eng::WaitForSeconds{kEnterFadeWait};
    SceneCovering.Invoke(false);
    // From here to the end there is no further wait, so the lights, flags, objects and stock all
    // change in one step and no frame shows a half-prepared city.
    SwitchLight(true);
    timeSpentInCity = 0;
    currentIsCdInCity = 0;
    inCity = true;
    isShown = false;
    // Reactivates every direct child at each entry, including those switched off during an earlier
    // visit.
    if (eng::GameObject* villains = vilainsRoot.Get())
        for (eng::Transform* child : villains->transform()->children()) child->gameObject()->SetActive(true);
    SetShown(cityBuilderGo, true);
    SetShown(cityBuilderCanvas, true);
    SetShown(leaveCityButtonTuto, false);
    canUpgradeBuildings = true;
    CityOnScreen.Invoke(true);
    // Until the tutorial's key exists this control stays hidden, and ShowNextLevelButton offers
    // the tutorial's own one instead.
    SetShown(leaveCityButton, eng::Prefs::HasKey(Building::kTutoCompletedKey));
    if (numberOfPnjsMerged > 0) {
        Track("City:NPCCollected", numberOfPnjsMerged);
        // For example, 4 freed characters and a stock of 6 give 10, shown and saved at once. With
        // none freed, neither the event nor the save happens.
        SetTotalNumberOfPnjs(totalNumberOfPnjs + numberOfPnjsMerged);
    }
    if (PlayerCityBuilder* avatar = playerCityBuilder.Get()) {
        const LevelManager* levels = LevelManager::Instance();
        if (levels && levels->currentLevelHero) avatar->AssembleLevelHero(levels->currentLevelHero->hero);
    }
    if (AnimatorPlayerCityBuilder* model = AnimatorPlayerCityBuilder::instance.Get())
        model->LandAnimationDelay(kLandDelay);
    transition = false;
}

eng::Coroutine CityBuilderManager::LeaveRoutine() {
    // Cleared first so that OnUpdate stops: no interstitial is requested during the departure, and
    // the visit's time stands still for the event below.
    inCity = false;
    canUpgradeBuildings = false;
    // Whole seconds, rounded down: 37.8 is sent as 37.
    Track("City:TimeSpent", std::floor(timeSpentInCity));
    SetShown(leaveCityButton, false);
    SetShown(leaveCityButtonTuto, false);
    if (AnimatorPlayerCityBuilder* model = AnimatorPlayerCityBuilder::instance.Get()) model->FlyUp();
    co_yield eng::WaitForSeconds{kFlyUpWait};
    SceneCovering.Invoke(true);
    co_yield eng::WaitForSeconds{kLeaveFadeWait};
    SwitchLight(false);
    CityOnScreen.Invoke(false);
    // Cleared before CityLeft is raised, so that a listener which enters the city again isn't
    // turned away by the guard.
    transition = false;
    CityLeft.Invoke();
}

}  // namespace game
