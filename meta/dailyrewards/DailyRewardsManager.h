#pragma once

#include <memory>
#include <string_view>

#include "eng/core/Event.h"
#include "kit/SceneSingleton.h"
#include "meta/dailyrewards/DailyRewardsParams.h"

namespace meta {

/// The calendar of daily rewards: which calendar is in use, the saved week and day to claim, and the current
/// week's set. The calendar moves on one day per start that follows a claim made on an earlier calendar day, never
/// more however many days were missed, and never while the app runs.
class DailyRewardsManager : public kit::SceneSingleton<DailyRewardsManager> {
public:
    static constexpr std::string_view DayToClaimKey = "CurrentDailyRewardDayToClaim";
    static constexpr std::string_view WeekKey = "CurrentDailyRewardWeek";
    static constexpr std::string_view LastDayClaimedKey = "LastDayDailyRewardClaimed";
    static constexpr std::string_view CanIncrementKey = "CanIncrementeDailyReward";

    /// Chooses the calendar (2: `rewards2`, 3: `rewards3`, anything else `rewards1`), binds its claim flags, loads
    /// the saved week and day (taking the one step), and refreshes the current set.
    void Init(int rewardsIndex);
    bool IsInitialized() const { return initialized_; }

    int CurrentDailyRewardDayToClaim() const { return currentDailyRewardDayToClaim; }
    /// Saves the day; from 8 on, day 1 of the next week with every claim flag cleared.
    void SetCurrentDailyRewardDayToClaim(int value);
    int CurrentDailyRewardsWeek() const { return currentDailyRewardsWeek; }
    void SetCurrentDailyRewardsWeek(int value);

    /// The current week's set (the last week's past the end); nullptr without weeks. Raises
    /// `OnCurrentRewardsStateChanged`.
    void Refresh();
    const DailyRewardsSet* CurrentRewards() const { return currentRewards_; }
    /// The calendar in use (after `Init`).
    DailyRewardsParams* Rewards() { return rewards_; }
    const DailyRewardsParams* Rewards() const { return rewards_; }

    /// The three calendars the remote index picks from.
    DailyRewardsParams rewards1, rewards2, rewards3;
    /// Raised with the current set whenever it is refreshed.
    eng::Event<DailyRewardsManager, const DailyRewardsSet*> CurrentRewardsChanged;
    eng::Event<DailyRewardsManager> OnCurrentRewardsStateChanged;

    int currentDailyRewardDayToClaim = 1;
    int currentDailyRewardsWeek = 1;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }

private:
    int TotalDays() const;
    int DayWeek() const;
    int DayOfWeek() const;

    DailyRewardsParams* rewards_ = nullptr;
    const DailyRewardsSet* currentRewards_ = nullptr;
    int previousWeek_ = 0;
    int previousDay_ = 0;
    float timeSinceLastCheck_ = 0;
    bool initialized_ = false;
};

}  // namespace meta
