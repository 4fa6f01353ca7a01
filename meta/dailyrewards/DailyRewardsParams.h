#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/core/Event.h"
#include "meta/dailyrewards/DailyRewardData.h"

namespace meta {

/// One calendar of daily rewards: its weeks (designer data) and the player's claim flags, one saved flag per week
/// and reward under "DailyReward_{week}_{day}_Claimed" (1-based; the integer 1 is claimed, anything else not).
class DailyRewardsParams {
public:
    DailyRewardsParams() = default;
    explicit DailyRewardsParams(std::vector<DailyRewardsSet> weeksOfRewards) : weeks(std::move(weeksOfRewards)) {}

    /// The flag key of reward `day` of week `week`.
    static std::string ClaimedKey(int week, int day);

    /// Once per calendar: binds each reward's claim flag, a data-bank value, to the preferences: it takes the
    /// stored flag (its default, not claimable = claimed, when none is stored), writes it back, and every later
    /// change is written at once as 1 or 0.
    void Init();
    bool IsInitialized() const { return initialized_; }

    /// Reward `day` (1-based) of week `week` (1-based); nullptr outside the calendar.
    const DailyRewardData* GetReward(int week, int day) const;
    /// The saved flag; false for a reward outside the calendar.
    bool IsRewardClaimed(int week, int day) const;
    /// Marks the reward claimed and raises `RewardClaimed`; nothing outside the calendar.
    void ClaimReward(int week, int day);
    /// Every flag back to not claimed.
    void ResetRewards();

    std::vector<DailyRewardsSet> weeks;
    eng::Event<DailyRewardsParams, const DailyRewardData*, int, int> RewardClaimed;

private:
    bool HasFlag(int week, int day) const;
    bool initialized_ = false;
};

}  // namespace meta
