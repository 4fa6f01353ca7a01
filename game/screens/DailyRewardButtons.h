#pragma once

#include <vector>

#include "eng/core/Event.h"
#include "eng/math/Color.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/tween/Tween.h"
#include "meta/dailyrewards/DailyRewardData.h"
#include "sdk/core/ScriptableData.h"

namespace eng {
class Animator;
namespace ui {
class Button;
class Image;
class Label;
}  // namespace ui
}  // namespace eng

namespace game {

/// One day of the daily-rewards panel: its look follows the calendar (greyed ahead of the day to claim, claimed
/// or not), a tap on today's reward claims it, and with auto-claim today's reward claims itself after the first
/// level: the panel shows 0.5 s of game time after the refresh, the claim 0.5 s later.
class DailyRewardButtonBase : public eng::Component, public meta::IDailyRewardButton {
public:
    static constexpr float kAutoClaimDelay = 0.5f;

    int Week() const override { return week_; }
    int Day() const override { return day_; }
    const meta::DailyRewardData* RewardData() const override { return rewardData_; }
    bool IsClaimed() const override;
    bool IsClaimable() const override;
    eng::EventSink<const meta::DailyRewardData*>& Claimed() override { return claimed_; }
    void Init(const meta::DailyRewardData* rewardData, int week, int day) override;
    void Refresh(bool isClaimed) override;

    /// A tap: the double-reward offer when it is on, else the claim.
    void OnClicked();
    /// Shows the panel, then taps 0.5 s later.
    void AutoClaimReward();
    /// Pays the reward (twice when doubled), marks the day claimed and records the day of the claim. A day
    /// already claimed pays nothing.
    void GetRewards(bool doubleRewards);
    /// Whether an auto-claim is scheduled and not yet done.
    bool IsAutoClaimPending() const { return autoClaimPending_; }

    eng::Handle<eng::GameObject> newIconGo;
    eng::Handle<eng::ui::Image> background;
    eng::Handle<eng::ui::Button> button;
    eng::Handle<eng::ui::Label> dayText;
    eng::Handle<eng::ui::Image> icon;
    eng::Color claimedColor = eng::Color{0.5f, 0.5f, 0.5f, 1};
    eng::Color notClaimedColor = eng::Color::White();
    eng::Color notClaimableColor = eng::Color{0.3f, 0.3f, 0.3f, 1};
    eng::Event<DailyRewardButtonBase, bool> onClaimed;
    eng::Handle<eng::Animator> buttonAnim;
    eng::Handle<eng::GameObject> claimableVfx;
    eng::Handle<eng::GameObject> notClaimableVfx;
    std::vector<eng::Handle<eng::GameObject>> objectsToRemoveOnceClaimed;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    virtual void SetReward(const meta::DailyRewardData* rewardData);
    void SetDay(int day);
    void SetInteractable(bool value);

private:
    void ListenToButton();
    void ScheduleAutoClaim();

    int week_ = 0;
    int day_ = 0;
    const meta::DailyRewardData* rewardData_ = nullptr;
    eng::Event<DailyRewardButtonBase, const meta::DailyRewardData*> claimed_;
    eng::Tween autoClaim_;
    bool autoClaimPending_ = false;
};

/// A day button with nothing added.
class DailyRewardButtonDefault : public DailyRewardButtonBase {};

/// A day button that also shows the reward's gems.
class DailyRewardButtonWithAmount : public DailyRewardButtonBase {
public:
    eng::Handle<eng::ui::Label> rewardAmountText;

protected:
    void SetReward(const meta::DailyRewardData* rewardData) override;
};

/// The menu's button that opens the daily-rewards panel, with a badge while rewards wait to be claimed.
class OpenDailyRewardsButton : public eng::Component {
public:
    /// The panel's opening; the scene shows the panel.
    eng::Event<OpenDailyRewardsButton> onOpenDailyRewardsPanel;
    void OnPanelOpened();
    void OnPanelClosed();
    /// Shows the badge while `count` is above 0.
    void SetNotClaimed(int count);

    eng::Handle<eng::ui::Button> button;
    eng::Handle<eng::GameObject> notification;
    /// The panel's count of rewards waiting (the same data-bank value as the panel's).
    sdk::IntScriptableData notClaimedRewards;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Feedback();
    eng::EventToken notClaimedToken_{};
};

}  // namespace game
