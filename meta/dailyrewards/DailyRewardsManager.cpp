/*
 * Keeps the saved day and week of the reward calendar and publishes the set of the current week.
 * Init must run first: it picks a calendar, loads the saved position and may move it one day;
 * until then OnEnable and OnUpdate do nothing. Afterwards OnUpdate watches DayManager's week and
 * day and calls Refresh when either changes, which only publishes the set again and leaves the day
 * to claim as it is.
 */
#include "meta/dailyrewards/DailyRewardsManager.h"

#include "eng/core/Time.h"
#include "eng/prefs/Prefs.h"
#include "meta/runtime/DayManager.h"

namespace meta {

void DailyRewardsManager::Init(int rewardsIndex) {
    rewards_ = rewardsIndex == 2 ? &rewards2 : rewardsIndex == 3 ? &rewards3 : &rewards1;
    rewards_->Init();
    SetCurrentDailyRewardDayToClaim(eng::Prefs::GetInt(DayToClaimKey, 1));
    SetCurrentDailyRewardsWeek(eng::Prefs::GetInt(WeekKey, 1));
    // One step per start after a claim of an earlier day, however many days passed since.
    if (eng::Prefs::HasKey(LastDayClaimedKey) && eng::Prefs::GetInt(LastDayClaimedKey) < TotalDays() &&
        eng::Prefs::GetInt(CanIncrementKey) == 1) {
        // Needs the saved week loaded first, since a step from day 7 passes 8 to the setter: week
        // 2 day 7 becomes week 3 day 1.
        SetCurrentDailyRewardDayToClaim(currentDailyRewardDayToClaim + 1);
        // Uses up the permission, so another start without a new claim does not step again.
        eng::Prefs::SetInt(CanIncrementKey, 0);
    }
    previousWeek_ = DayWeek();
    previousDay_ = DayOfWeek();
    Refresh();
    initialized_ = true;
}

void DailyRewardsManager::SetCurrentDailyRewardDayToClaim(int value) {
    currentDailyRewardDayToClaim = value;
    if (value >= 8) {
        currentDailyRewardDayToClaim = 1;
        SetCurrentDailyRewardsWeek(currentDailyRewardsWeek + 1);
        if (rewards_) rewards_->ResetRewards();
    }
    eng::Prefs::SetInt(DayToClaimKey, currentDailyRewardDayToClaim);
}

void DailyRewardsManager::SetCurrentDailyRewardsWeek(int value) {
    currentDailyRewardsWeek = value;
    eng::Prefs::SetInt(WeekKey, value);
}

void DailyRewardsManager::Refresh() {
    currentRewards_ = nullptr;
    if (rewards_ && !rewards_->weeks.empty()) {
        const auto& weeks = rewards_->weeks;
        const bool exists =
            currentDailyRewardsWeek >= 1 && static_cast<size_t>(currentDailyRewardsWeek) <= weeks.size();
        // Weeks count from 1; with three weeks, week 5 shows the third again. The pointer aims
        // into `weeks`, so changing that vector calls for another Refresh.
        currentRewards_ = exists ? &weeks[static_cast<size_t>(currentDailyRewardsWeek) - 1] : &weeks.back();
    }
    CurrentRewardsChanged.Invoke(currentRewards_);
    OnCurrentRewardsStateChanged.Invoke();
}

void DailyRewardsManager::OnEnable() {
    if (!initialized_) return;
    Refresh();
    previousWeek_ = DayWeek();
    previousDay_ = DayOfWeek();
}

void DailyRewardsManager::OnUpdate() {
    if (!initialized_) return;
    // Unscaled time keeps this check, about once a second, running while the game's time scale is
    // zero.
    timeSinceLastCheck_ += eng::Time::UnscaledDeltaTime();
    if (timeSinceLastCheck_ < 1.0f) return;
    timeSinceLastCheck_ = 0;
    const int week = DayWeek();
    const int day = DayOfWeek();
    if (week == previousWeek_ && day == previousDay_) return;
    Refresh();
    previousWeek_ = week;
    previousDay_ = day;
}

int DailyRewardsManager::TotalDays() const {
    const DayManager* days = DayManager::InstanceIfPresent();
    // Without a DayManager the total is 1, so a last claim stored as day 1 or later allows no
    // step.
    return days ? days->TotalDays() : 1;
}

int DailyRewardsManager::DayWeek() const {
    const DayManager* days = DayManager::InstanceIfPresent();
    return days ? days->CurrentWeek() : 1;
}

int DailyRewardsManager::DayOfWeek() const {
    const DayManager* days = DayManager::InstanceIfPresent();
    return days ? days->CurrentDay() : 1;
}

}  // namespace meta
