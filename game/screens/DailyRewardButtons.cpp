/*
 * Runs the buttons of the daily reward calendar and the button that opens its panel. `Init` gives
 * a day button its week, reward and day, then `Refresh` sets its colour and whether it can be
 * tapped, or schedules an automatic claim. A tap and an automatic claim both go through
 * `OnClicked`, which either hands over to the panel's double offer or calls `GetRewards`; that
 * grants the reward, records it and refreshes the button. Claimed state is read from the calendar
 * each time and not stored in the button.
 */
#include "game/screens/DailyRewardButtons.h"

#include <string>

#include "eng/anim/Animator.h"
#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Show.h"
#include "eng/tween/Tweens.h"
#include "eng/ui/Localization.h"
#include "eng/ui/Widgets.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/DailyRewardKinds.h"
#include "game/screens/DailyRewardsPanel.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "meta/dailyrewards/DailyRewardsManager.h"
#include "meta/runtime/DayManager.h"
#include "sdk/bridge/QuorlVantle.h"

namespace game {

namespace {

meta::DailyRewardsParams* Calendar() {
    meta::DailyRewardsManager* manager = meta::DailyRewardsManager::Instance();
    return manager ? manager->Rewards() : nullptr;
}

int DayToClaim() {
    const meta::DailyRewardsManager* manager = meta::DailyRewardsManager::Instance();
    // Without a manager day 1 is the day to claim.
    return manager ? manager->CurrentDailyRewardDayToClaim() : 1;
}

DailyRewardsPanel* Panel() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->refs.dailyRewardsPanel.Get() : nullptr;
}

bool AutoClaimOn() {
    const ABManager* ab = ABManager::Instance();
    return ab && ab->DailyRewardsAutoClaim();
}

int LevelIndex() {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevelIndex() : 0;
}

}  // namespace

void DailyRewardButtonBase::OnCreate() { ListenToButton(); }

// Called from both `OnCreate` and `Init`, whichever comes first; the `Contains` test keeps the
// click handler from being added twice.
void DailyRewardButtonBase::ListenToButton() {
    eng::ui::Button* b = button.Get();
    if (b && !b->onClick.Contains<&DailyRewardButtonBase::OnClicked>(this))
        b->onClick.Add<&DailyRewardButtonBase::OnClicked>(this);
}

void DailyRewardButtonBase::OnEnable() {
    if (eng::Animator* anim = buttonAnim.Get()) {
        const eng::ui::Button* b = button.Get();
        // Sets the animator's bool again from the button each time the object is enabled, so the
        // animation matches the current state.
        anim->SetBool("Claimable", b && b->interactable);
    }
}

// `autoClaim_` holds whichever of the two claim delays is pending, so one kill is enough.
void DailyRewardButtonBase::OnDestroy() { autoClaim_.Kill(); }

bool DailyRewardButtonBase::IsClaimed() const {
    const meta::DailyRewardsParams* calendar = Calendar();
    return calendar && calendar->IsRewardClaimed(week_, day_);
}

bool DailyRewardButtonBase::IsClaimable() const {
    const eng::ui::Button* b = button.Get();
    return !IsClaimed() && b && b->interactable;
}

// Week and day have to be set before `Refresh`, because `IsClaimed` looks the reward up by both.
void DailyRewardButtonBase::Init(const meta::DailyRewardData* rewardData, int week, int day) {
    ListenToButton();
    week_ = week;
    SetReward(rewardData);
    SetDay(day);
    Refresh(IsClaimed());
}

void DailyRewardButtonBase::SetReward(const meta::DailyRewardData* rewardData) {
    rewardData_ = rewardData;
    if (!rewardData) return;
    if (eng::ui::Image* image = icon.Get()) image->sprite = rewardData->Icon();
    if (rewardData->replaceIconGo && newIconGo.Get()) {
        eng::Show(newIconGo, true);
        if (eng::ui::Image* image = icon.Get()) image->gameObject()->SetActive(false);
    }
}

void DailyRewardButtonBase::SetDay(int day) {
    day_ = day;
    eng::ui::Label* label = dayText.Get();
    if (!label) return;
    // A localised label gets only the number, and its translation supplies the words; the English
    // text below is for labels without that component.
    if (auto* localize = label->gameObject()->GetComponent<eng::ui::Localize>()) {
        localize->SetParameterValue("DAY_COUNT", std::to_string(day));
        return;
    }
    label->SetText(eng::Format("Day {0}", day));
}

// With day 3 to claim, day 4 gets the not-claimable colour and is locked. An unclaimed day 2 gets
// the unclaimed colour but is locked as well, and an unclaimed day 3 can be tapped when automatic
// claiming is off.
void DailyRewardButtonBase::Refresh(bool isClaimed) {
    const int dayToClaim = DayToClaim();
    eng::ui::Image* back = background.Get();
    if (day_ > dayToClaim) {
        if (back) back->color = notClaimableColor;
        SetInteractable(false);
    } else {
        if (back) back->color = isClaimed ? claimedColor : notClaimedColor;
        if (!AutoClaimOn()) {
            SetInteractable(!isClaimed && day_ == dayToClaim);
        } else if (isClaimed || day_ != dayToClaim) {
            SetInteractable(false);
        } else if (LevelIndex() > 0) {
            // Reached only for today's unclaimed reward past level index 0; at index 0 nothing is
            // scheduled and the button keeps its state.
            ScheduleAutoClaim();
        }
    }
    for (const auto& object : objectsToRemoveOnceClaimed)
        if (isClaimed) eng::Show(object, false);
    // Listeners are told on each refresh, with false too, so they can follow the state in both
    // directions.
    onClaimed.Invoke(isClaimed);
}

void DailyRewardButtonBase::ScheduleAutoClaim() {
    // One pending claim per button: the start-up refresh and the menu entry's come less than a second apart.
    if (autoClaimPending_) return;
    autoClaimPending_ = true;
    // The handle yields null once the button is destroyed, so the delayed call does not reach a
    // dead object.
    eng::Handle<DailyRewardButtonBase> self(this);
    autoClaim_ = eng::Tweens::DelayedCall(kAutoClaimDelay, [self] {
                     if (DailyRewardButtonBase* b = self.Get()) b->AutoClaimReward();
                 }).SetTarget(this);
}

// The second half of the automatic claim: the panel opens first, and the reward is taken after one
// more delay, so the whole wait is twice `kAutoClaimDelay`.
void DailyRewardButtonBase::AutoClaimReward() {
    if (DailyRewardsPanel* panel = Panel()) panel->gameObject()->SetActive(true);
    eng::Handle<DailyRewardButtonBase> self(this);
    autoClaim_ = eng::Tweens::DelayedCall(kAutoClaimDelay, [self] {
                     DailyRewardButtonBase* b = self.Get();
                     if (!b) return;
                     // Cleared whether or not the claim goes ahead, so a later `Refresh` can
                     // schedule a new one.
                     b->autoClaimPending_ = false;
                     // The player may have tapped it meanwhile.
                     if (!b->IsClaimed()) b->OnClicked();
                 }).SetTarget(this);
}

void DailyRewardButtonBase::SetInteractable(bool value) {
    if (eng::ui::Button* b = button.Get()) b->interactable = value;
    if (eng::Animator* anim = buttonAnim.Get()) anim->SetBool("Claimable", value);
    eng::Show(claimableVfx, value);
    eng::Show(notClaimableVfx, !value);
}

void DailyRewardButtonBase::OnClicked() {
    const ABManager* ab = ABManager::Instance();
    DailyRewardsPanel* panel = Panel();
    // With the proposal on, nothing is granted here; without a panel to show it, the reward is
    // granted once, straight away.
    if (ab && ab->DailyRewardsRvProposal() && panel) {
        panel->OfferDoubleRewards(this);
        return;
    }
    GetRewards(false);
}

void DailyRewardButtonBase::GetRewards(bool doubleRewards) {
    meta::DailyRewardsParams* calendar = Calendar();
    if (!calendar || !rewardData_) return;
    // Checked before anything is granted, so a repeated call leaves the rewards and the saved day
    // unchanged.
    if (IsClaimed()) {
        eng::Debug::LogWarning(eng::Format("Daily reward of week {0}, day {1} is already claimed.", week_, day_));
        return;
    }
    const int times = doubleRewards ? 2 : 1;
    for (int i = 0; i < times; ++i) {
        rewardData_->OnClaimed();
        calendar->ClaimReward(week_, day_);
    }
    const meta::DayManager* days = meta::DayManager::Instance();
    eng::Prefs::SetInt(meta::DailyRewardsManager::LastDayClaimedKey, days ? days->TotalDays() : 1);
    eng::Prefs::SetInt(meta::DailyRewardsManager::CanIncrementKey, 1);
    sdk::QuorlVantle::Bridge().TrackDesignEvent(AutoClaimOn() ? "DailyReward:AutoClaim" : "DailyReward:Claim", 0);
    // Refreshed after the calendar has the claim and before the listeners hear of it, so they find
    // the button already up to date.
    Refresh(IsClaimed());
    claimed_.Invoke(rewardData_);
    if (HapticManager* haptics = HapticManager::Instance()) haptics->TriggerHaptic(HapticType::LightImpact);
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->PlaySfxOneShot(SoundContext::UI, SoundType::UI_ClickClaimBuy);
}

void DailyRewardButtonWithAmount::SetReward(const meta::DailyRewardData* rewardData) {
    DailyRewardButtonBase::SetReward(rewardData);
    // Only money rewards carry an amount here; for other kinds the label keeps its text.
    const auto* money = dynamic_cast<const DailyRewardMoney*>(rewardData);
    if (eng::ui::Label* label = rewardAmountText.Get(); label && money) label->SetText(std::to_string(money->amount));
}

void OpenDailyRewardsButton::OnCreate() {
    if (eng::ui::Button* b = button.Get()) b->onClick.Add([this] { onOpenDailyRewardsPanel.Invoke(); });
    if (notClaimedRewards.Key.empty()) return;
    notClaimedToken_ = notClaimedRewards.AddOnValueChange([this](const int32_t& count) { SetNotClaimed(count); });
    // The subscription reports changes only, so the badge is set once from the current value.
    SetNotClaimed(notClaimedRewards.Value());
}

void OpenDailyRewardsButton::OnDestroy() {
    // The same key test as in `OnCreate`, so a token is removed only where one was added.
    if (!notClaimedRewards.Key.empty()) notClaimedRewards.RemoveOnValueChange(notClaimedToken_);
}

void OpenDailyRewardsButton::SetNotClaimed(int count) { eng::Show(notification, count > 0); }

void OpenDailyRewardsButton::OnPanelOpened() {
    // The button stays locked while the panel is open and is released in `OnPanelClosed`, so the
    // two calls have to come in pairs.
    if (eng::ui::Button* b = button.Get()) b->interactable = false;
    Feedback();
}

void OpenDailyRewardsButton::OnPanelClosed() {
    if (eng::ui::Button* b = button.Get()) b->interactable = true;
    Feedback();
}

void OpenDailyRewardsButton::Feedback() {
    // The panel also closes when the scene unloads, which may have taken the sound and the haptics first.
    if (SoundManager* sounds = SoundManager::InstanceIfPresent())
        sounds->PlaySfxOneShot(SoundContext::UI, SoundType::UI_ClickButton);
    if (HapticManager* haptics = HapticManager::InstanceIfPresent()) haptics->TriggerHaptic(HapticType::LightImpact);
}

}  // namespace game
