/*
 * Gives the city's buildings their payoffs: gems for hours away, a bank filled by level progress
 * and emptied through a rewarded video, and a bonus looked up by building level. Each component
 * gets the level through one helper that loads the saved state first, and listens to the
 * building's level-up event while enabled. The avatar's trigger contact collects the hourly gems
 * or starts the bank's video, and both pay through the wallet from the building's screen point;
 * the bonus is only calculated and shown here.
 */
#include "game/city/BuildingEffects.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/physics/Collider.h"
#include "eng/prefs/Prefs.h"
#include "eng/render/Camera.h"
#include "eng/render/ParticleSystem.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/ui/Widgets.h"
#include "game/city/Building.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/LevelManager.h"
#include "game/kit/Extensions.h"
#include "game/kit/TagManager.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"

namespace game {

namespace {

bool IsAvatar(const eng::Collider* other) {
    return other && other->gameObject()->CompareTag(TagManager::PLAYER_CITY_TAG);
}

// An empty handle counts as level 0, the same as unbuilt. Loading first gives the saved level even
// when the building's own OnCreate() has not run yet.
int LevelOf(const eng::Handle<Building>& building) {
    Building* b = building.Get();
    if (!b) return 0;
    b->EnsureLoaded();
    return b->CurrentBuildingLevel();
}

void SetText(const eng::Handle<eng::ui::Label>& label, std::string text) {
    if (eng::ui::Label* l = label.Get()) l->SetText(std::move(text));
}

// Decimal text keeps the full 64-bit tick count, which SetReward() parses back.
void SaveNow() {
    eng::Prefs::SetString(OfflineEarningsBuilding::kLastSessionKey, std::to_string(eng::Clock::Now().Ticks()));
}

}  // namespace

eng::Vector2 CityScreenPoint(const eng::Component& component) {
    const Cameras* cameras = Cameras::Instance();
    const eng::Camera* camera = cameras ? cameras->mainCam.Get() : nullptr;
    // Without a camera the gems start from the screen's origin.
    if (!camera) return {0.0f, 0.0f};
    const eng::Vector3 screen = camera->WorldToScreenPoint(component.transform()->position());
    return {screen.x, screen.y};
}

// ---------------------------------------------------------------- offline earnings

void OfflineEarningsBuilding::OnEnable() {
    // Matched by the removal in OnDisable(), so level-ups do not reach a disabled component.
    if (Building* b = building.Get()) b->onBuildingLevelUp.Add<&OfflineEarningsBuilding::UpdateRewardByHour>(this);
}

void OfflineEarningsBuilding::OnDisable() {
    if (Building* b = building.Get()) b->onBuildingLevelUp.Remove<&OfflineEarningsBuilding::UpdateRewardByHour>(this);
}

void OfflineEarningsBuilding::OnStart() {
    SetReward();
    UpdateRewardByHour();
}

int OfflineEarningsBuilding::RewardByHour() const {
    // With the default 5 and 1, level 1 gives 5 an hour and level 3 gives 7. Level 0 would give 4,
    // which is why SetReward() returns before using it and UpdateRewardByHour() hides the label.
    return initialRewardByHour + rewardIncrementBylevel * (LevelOf(building) - 1);
}

void OfflineEarningsBuilding::SetCurrentReward(int value) {
    currentReward = std::max(value, 0);
    SetShown(collectVisual, currentReward > 0);
}

void OfflineEarningsBuilding::SetReward() {
    // Returns without touching the saved date, so hours do not start counting here until a start
    // finds the building built.
    if (LevelOf(building) <= 0) {
        SetCurrentReward(0);
        return;
    }
    if (!eng::Prefs::HasKey(kLastSessionKey)) {
        SaveNow();
        SetCurrentReward(0);
        return;
    }
    const std::string text = eng::Prefs::GetString(kLastSessionKey);
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    const eng::DateTime now = eng::Clock::Now();
    // std::from_chars accepts a leading number and stops at the rest, so the end is compared too:
    // "123x" is refused. The range check comes before the ticks are made into a date.
    const bool parsed =
        error == std::errc() && end == text.data() + text.size() && ticks >= 0 && ticks <= eng::DateTime::MaxTicks;
    if (!parsed || ticks > now.Ticks()) {
        // A damaged date, or one the clock has not reached (set back, or moved forward earlier), earns nothing and
        // the count starts again from now.
        eng::Debug::LogError(eng::Format("Saved \"{0}\" holds \"{1}\", {2}; no offline earnings, counting from now.",
                                         kLastSessionKey, text, parsed ? "a time ahead of the clock" : "not a time"));
        SaveNow();
        SetCurrentReward(0);
        return;
    }
    // Whole hours only: 2 h 59 min counts as 2 and pays 10 at 5 an hour. The saved date is not
    // moved here, so a reward left uncollected is computed again from the same date at the next
    // start.
    const double hours = std::floor(now.SecondsSince(eng::DateTime(ticks)) / 3600.0);
    // Capped while still a double, because converting a value beyond the range of int is undefined
    // behaviour.
    const double reward = std::min(hours * RewardByHour(), 1e9);
    SetCurrentReward(static_cast<int>(reward));
}

void OfflineEarningsBuilding::UpdateRewardByHour() {
    const bool built = LevelOf(building) > 0;
    SetText(rewardByHourTmp, std::to_string(RewardByHour()) + "/h");
    SetShown(rewardByHourTmp, built);
}

void OfflineEarningsBuilding::OnTriggerEnter(eng::Collider* other) {
    if (IsAvatar(other)) CollectReward();
}

void OfflineEarningsBuilding::CollectReward() {
    // A payment sets the reward to 0, so walking in again straight afterwards pays nothing.
    if (currentReward <= 0) return;
    if (PlayerCurrency* wallet = PlayerCurrency::Instance())
        wallet->CollectLargeAmountVisually(currentReward, CityScreenPoint(*this), kCoinValue);
    // Counting restarts from this moment, which drops the minutes beyond the last whole hour.
    SaveNow();
    SetCurrentReward(0);
}

// ---------------------------------------------------------------- piggy bank

void PiggyBankBuilding::OnEnable() {
    if (Building* b = building.Get()) b->onBuildingLevelUp.Add<&PiggyBankBuilding::UpdatePiggyBank>(this);
    UpdatePiggyBank();
}

void PiggyBankBuilding::OnDisable() {
    if (Building* b = building.Get()) b->onBuildingLevelUp.Remove<&PiggyBankBuilding::UpdatePiggyBank>(this);
}

void PiggyBankBuilding::SetCurrentFillingValue(int value) {
    // At 2 the first two bars take the full colour, the third turns white, and with the default
    // 200 per level the reward reads 400.
    currentFillingValue = std::clamp(value, 0, kFullValue);
    const bool full = currentFillingValue == kFullValue;
    SetShown(collectVisual, full);
    SetShown(rvVisual, full);
    SetShown(cantCollectVisual, !full);
    SetText(cantCollectTmp, std::to_string(currentFillingValue) + "/3 Levels");
    for (size_t i = 0; i < fillingBars.size(); ++i)
        if (eng::ui::Image* bar = fillingBars[i].Get())
            bar->color = static_cast<int>(i) < currentFillingValue ? fillingBarColorWhenFull : eng::Color::White();
    SetText(currentRewardTmp, std::to_string(fillingValuePerLevel * currentFillingValue));
    eng::Prefs::SetInt(kValueKey, currentFillingValue);
}

void PiggyBankBuilding::UpdatePiggyBank() {
    // Returns before the level index is recorded. When the bank is first updated after being
    // built, with neither key saved, it starts at 1 and earlier levels add nothing.
    if (LevelOf(building) <= 0) {
        SetShown(collectVisual, false);
        SetShown(rvVisual, false);
        return;
    }
    const LevelManager* levels = LevelManager::Instance();
    const int index = levels ? levels->CurrentLevelIndex() : 0;
    int value = eng::Prefs::GetInt(kValueKey, 1);
    // Only levels advanced count: a lower index (a reset save, a replayed level) takes nothing back.
    if (eng::Prefs::HasKey(kLastLevelKey)) value += std::max(0, index - eng::Prefs::GetInt(kLastLevelKey));
    // A saved value of 1, a last index of 4 and a current index of 6 give 1 + 2 = 3; a larger sum
    // is clamped by the setter.
    SetCurrentFillingValue(value);
    // Recorded at each look, otherwise the same levels would be added again at the next enable or
    // level-up.
    eng::Prefs::SetInt(kLastLevelKey, index);
}

void PiggyBankBuilding::OnTriggerEnter(eng::Collider* other) {
    // The filling value starts at 0 and UpdatePiggyBank() leaves it there while unbuilt, so the
    // full test also keeps an unbuilt bank from asking for a video.
    if (!IsAvatar(other) || currentFillingValue != kFullValue || videoPending) return;
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->IsRVReady()) return;
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerButtonClicked();
    // One subscription per video: walking in again while it plays asks for nothing more.
    videoPending = true;
    // Subscribed before the video is shown, so a result raised during that call is not missed.
    ads->RewardedVideoCompleted.Add<&PiggyBankBuilding::CollectRewardAfterRV>(this);
    ads->ShowRewarded(kPlacement);
}

void PiggyBankBuilding::CollectRewardAfterRV(bool watched) {
    // Removed whatever the result: the event passes a bool and no placement, so a handler left on
    // it could take another video's result for its own.
    if (AdManager* ads = AdManager::Instance())
        ads->RewardedVideoCompleted.Remove<&PiggyBankBuilding::CollectRewardAfterRV>(this);
    videoPending = false;
    if (!watched) return;
    if (PlayerCurrency* wallet = PlayerCurrency::Instance())
        wallet->CollectLargeAmountVisually(fillingValuePerLevel * kFullValue, CityScreenPoint(*this), kCoinValue);
    // Saves the 0 as well, so the default of 1 in UpdatePiggyBank() does not refill an emptied
    // bank.
    SetCurrentFillingValue(0);
    if (eng::ParticleSystem* vfx = claimRewardVfx.Get()) vfx->Play();
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerSuccess();
}

// ---------------------------------------------------------------- reward buildings

void BuildingBonus::OnEnable() {
    if (Building* b = building.Get()) b->onBuildingLevelUp.Add<&BuildingBonus::RefreshLabel>(this);
}

void BuildingBonus::OnDisable() {
    if (Building* b = building.Get()) b->onBuildingLevelUp.Remove<&BuildingBonus::RefreshLabel>(this);
}

void BuildingBonus::OnStart() { RefreshLabel(); }

// With bonuses 10, 20 and 30, level 2 reads entry 1 and gives 20, while level 5 falls back to 30.
// An empty list gives 0 at any level.
int BuildingBonus::CurrentBonus() const {
    const int level = LevelOf(building);
    const std::vector<int>& bonuses = Bonuses();
    if (level <= 0 || bonuses.empty()) return 0;
    if (level > static_cast<int>(bonuses.size())) {
        // A list shorter than the building's levels pays its last entry rather than reading past it.
        if (!loggedShortList) {
            eng::Debug::LogError(eng::Format("{0}: level {1} has no bonus of its own ({2} listed); the last is paid.",
                                             name(), level, bonuses.size()));
            loggedShortList = true;
        }
        return bonuses.back();
    }
    return bonuses[static_cast<size_t>(level - 1)];
}

void BuildingBonus::RefreshLabel() {
    // An unbuilt building would read "+0", so the label is hidden until level 1.
    SetText(bonusTmp, "+" + std::to_string(CurrentBonus()));
    SetShown(bonusTmp, LevelOf(building) > 0);
}

}  // namespace game
