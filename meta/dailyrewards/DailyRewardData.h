#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/core/Event.h"

namespace eng {
class Transform;
}

namespace meta {

class DailyRewardData;

/// One day's button of the daily-rewards panel, as the calendar sees it.
class IDailyRewardButton {
public:
    virtual ~IDailyRewardButton() = default;
    virtual int Week() const = 0;
    virtual int Day() const = 0;
    virtual const DailyRewardData* RewardData() const = 0;
    virtual bool IsClaimed() const = 0;
    virtual bool IsClaimable() const = 0;
    /// Raised with the reward once it has been paid.
    virtual eng::EventSink<const DailyRewardData*>& Claimed() = 0;
    virtual void Init(const DailyRewardData* rewardData, int week, int day) = 0;
    virtual void Refresh(bool isClaimed) = 0;
};

/// Base of every daily reward (a designer record, read-only at run time): what it shows and what a claim pays.
class DailyRewardData {
public:
    virtual ~DailyRewardData() = default;

    /// The reward's sprite.
    virtual const std::string& Icon() const { return icon; }
    /// Every reward of the game can be claimed; the claim flag of one that cannot starts as claimed.
    virtual bool CanBeClaimed() const { return true; }
    /// Pays the reward.
    virtual void OnClaimed() const = 0;
    /// A copy of the reward's button template under `parent`, set up for (`week`, `day`); nullptr without one.
    virtual IDailyRewardButton* CreatePanelButton(int week, int day, eng::Transform* parent) const = 0;

    std::string icon;
    /// The button shows its own alternative icon object instead of the sprite.
    bool replaceIconGo = false;
};

/// The ordered rewards of one week; the last one is the "last day" reward.
struct DailyRewardsSet {
    std::vector<std::shared_ptr<const DailyRewardData>> rewards;
};

}  // namespace meta
