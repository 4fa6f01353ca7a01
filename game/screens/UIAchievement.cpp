/*
 * Fills a mission row or toast from its definition and saved state, and runs two clocks on it: a
 * cooldown kept in preferences and a short shrink that precedes the reward. `Set` does the
 * filling; `Refill` first clears what the previous mission left in the cooldown fields. `OnUpdate`
 * advances both clocks, ending in `TimerIsOver` for the cooldown and `FinishClaim` for the reward.
 * `key` names the saved values and `indexList` the manager's entry, so both must be set before any
 * timer or claim call. A set `AS` marks a toast and has to be in place before `Set`.
 */
#include "game/screens/UIAchievement.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "eng/anim/Animator.h"
#include "eng/app/Application.h"
#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Facades.h"
#include "eng/scene/Show.h"
#include "eng/ui/Localization.h"
#include "game/ads/RewardVideoButtonsRewards.h"
#include "game/economy/PlayerCurrency.h"
#include "game/screens/AchievenmentListIngame.h"
#include "game/screens/AchievenmentStack.h"
#include "game/screens/MainMenuUI.h"
#include "game/services/ABManager.h"
#include "game/services/PEXO.h"

namespace game {

namespace {

// An empty sprite name hides the image's object, which is how a row drops an optional picture.
void ShowImage(const eng::Handle<eng::ui::Image>& image, const std::string& sprite) {
    eng::ui::Image* shown = image.Get();
    if (!shown) return;
    shown->sprite = sprite;
    shown->gameObject()->SetActive(!sprite.empty());
}

void SetText(const eng::Handle<eng::ui::Label>& label, std::string text) {
    if (eng::ui::Label* l = label.Get()) l->SetText(std::move(text));
}

void SetFill(const eng::Handle<eng::ui::Image>& bar, float fill) {
    if (eng::ui::Image* b = bar.Get()) b->SetFillAmount(fill);
}

AchievenmentListIngame* Panel() { return AchievenmentListIngame::Instance(); }

}  // namespace

// Zero parts are left out, except minutes between hours and seconds: 3600 s gives "1h", 3603 s
// gives "1h 0min 3s". Negative input counts as zero and gives "0s".
std::string UIAchievement::TimeLeftText(int64_t ticks) {
    const int64_t seconds = std::max<int64_t>(0, ticks / eng::DateTime::TicksPerSecond);
    // Whole days count as hours: a cooldown of a day reads "24h", never "0s".
    const long long h = seconds / 3600;
    const long long m = seconds % 3600 / 60;
    const long long s = seconds % 60;
    char text[48];
    int used = 0;
    auto part = [&](long long value, const char* label) {
        // `used` is both the write position and the sign that a part came before, which puts the
        // space between parts.
        used += std::snprintf(text + used, sizeof text - static_cast<size_t>(used), "%s%lld%s", used ? " " : "", value,
                              label);
    };
    if (h != 0) part(h, "h");
    if (m != 0 || (h != 0 && s != 0)) part(m, "min");
    if (s != 0 || (h == 0 && m == 0)) part(s, "s");
    return std::string(text, static_cast<size_t>(used));
}

void UIAchievement::Set(const AchievementInfromation& definition, const AchievementState& state, bool isNew,
                        int index) {
    // These come first because the timer calls below build their preference names from `key` and
    // find the manager's entry by `indexList`.
    key = definition.Key;
    informations = definition;
    indexList = index;
    if (RewardVideoButtonSkipMission* skip = skipMissionVideo.Get()) skip->missionKey = key;
    AchievementManager* manager = AchievementManager::Instance();
    const ABManager* ab = ABManager::Instance();
    // A toast shows the mission as it stands; only rows run the cooldown.
    const bool toast = static_cast<bool>(AS);
    // A cooldown starts for a new row and resumes for one whose saved state is 1. It may also end
    // within this call if its time has already passed.
    if (!toast && ab && ab->MissionsTimers() && (isNew || eng::Prefs::GetInt(MissionKeys::TimerState(key), 0) == 1))
        ActivateTimer();
    // Decided after the timer step, since that step settles `timerIsOn`.
    eng::Show(skipMissionButton, ab && ab->SkipMission() && !timerIsOn && !state.Achieved && !toast);
    eng::Show(watchAdButton, key == "WatchAd");

    // A hidden mission stops here: progress, reward and icons are blanked, so nothing under the
    // overlay gives it away.
    if (definition.Spoiler && !state.Achieved) {
        eng::Show(SpoilerOverlay, true);
        SetText(SpoilerText, manager ? manager->Designer().SpoilerAchievementMessage : std::string("Hidden"));
        // What a new row has under its spoiler (a kept row may have shown the mission before).
        rewardValue = 0;
        for (const auto* label : {&Title, &Percent, &Reward, &RewardCompleted}) SetText(*label, "");
        for (const auto* image : {&iconChara, &cellOverlay, &OverlayIcon}) ShowImage(*image, "");
        if (eng::ui::Image* icon = Icon.Get()) icon->sprite.clear();
        SetFill(ProgressBar, 1);
        eng::Show(CompleteUI, false);
        return;
    }
    eng::Show(SpoilerOverlay, false);
    std::string title;
    // The mission's key doubles as its translation key; the definition's own name is the fallback.
    if (!eng::ui::Localization::TryGetTranslation(key, title)) title = definition.DisplayName;
    SetText(Title, std::move(title));
    rewardValue = manager ? manager->RealValueOfReward(index) : definition.ValueOfReward;
    SetText(Reward, std::to_string(rewardValue));
    SetText(RewardCompleted, std::to_string(rewardValue));
    ShowImage(iconChara, definition.SpriteToDisplay);
    ShowImage(cellOverlay, definition.CustomizedCell);
    // The condition groups as (achieved or `LockOverlay`). With `LockOverlay` the achieved icon is
    // used from the start, and the locked icon lies over it until the mission is achieved.
    if (eng::ui::Image* icon = Icon.Get())
        icon->sprite = state.Achieved || definition.LockOverlay ? definition.AchievedIcon : definition.LockedIcon;
    if (eng::ui::Image* overlay = OverlayIcon.Get()) {
        overlay->sprite = definition.LockedIcon;
        overlay->gameObject()->SetActive(definition.LockOverlay && !state.Achieved);
    }

    // The manager's own flag: the timer above may just have cleared it.
    const bool active = manager && index >= 0 && index < static_cast<int>(manager->AchievementList.size())
                            ? manager->AchievementList[static_cast<size_t>(index)].isActive
                            : definition.isActive;
    if (active) {
        const float goal = manager ? manager->ProgressGoal(index) : definition.EasyProgressGoal;
        // Unless exact progress is on, the row shows the last notified step instead of the true
        // count. With `LastProgressUpdate` 3 and a frequency of 10 it shows 30, even if the real
        // progress is 37.
        const float value = !manager || manager->Designer().ShowExactProgress
                                ? state.Progress
                                : static_cast<float>(state.LastProgressUpdate) * manager->NotificationFrequency(index);
        if (state.Achieved) {
            eng::Show(CompleteUI, true);
            SetFill(ProgressBar, 1);
            SetText(Percent, "");  // as a new row has it; a kept row may have counted progress
        } else {
            const std::string& suffix = definition.ProgressSuffix;
            // The suffix follows both numbers: value 30, goal 50 and suffix "m" read "30m / 50m".
            SetText(Percent, eng::Format("{0}{1} / {2}{1}", value, suffix, goal));
            eng::Show(CompleteUI, false);
            // A goal of zero or less leaves the bar empty instead of dividing by it.
            SetFill(ProgressBar, goal > 0 ? value / goal : 0);
        }
        return;
    }
    // An inactive mission has no partial progress to show: the bar is either full or empty.
    SetFill(ProgressBar, state.Achieved ? 1.0f : 0.0f);
    SetText(Percent, state.Achieved ? "(Achieved)" : "(Locked)");
    eng::Show(CompleteUI, state.Achieved);
}

bool UIAchievement::Refillable() const {
    if (AS || claiming_) return false;
    if (const RewardVideoButton* skip = skipMissionVideo.Get(); skip && skip->AwaitingResult()) return false;
    const eng::GameObject* skipTimer = skipTimerButton.Get();
    // A missing button or a button without the video component counts as nothing pending.
    const RewardVideoButton* timerVideo = skipTimer ? skipTimer->GetComponent<RewardVideoButtonSkipTimer>() : nullptr;
    return !timerVideo || !timerVideo->AwaitingResult();
}

void UIAchievement::Refill(const AchievementInfromation& definition, const AchievementState& state, bool isNew,
                           int index) {
    // The cooldown as a new row starts it: `Set` turns it on again from the saved state.
    timerIsOn = false;
    eng::Show(timerOverlay, false);
    // Both caches belong to the previous mission's key; -1 makes the getters read again under the
    // new one.
    nextClaimTicks_ = -1;
    claimDuration_ = -1;
    TimeSinceLastClaimCheck = 0;
    Set(definition, state, isNew, index);
}

// ---------------------------------------------------------------- cooldown

void UIAchievement::ActivateTimer() {
    eng::Show(timerOverlay, true);
    timerIsOn = true;
    // Saved so that a row built later for this mission resumes the cooldown, even after a restart.
    eng::Prefs::SetInt(MissionKeys::TimerState(key), 1);
    if (AchievementManager* manager = AchievementManager::Instance())
        if (indexList >= 0 && indexList < static_cast<int>(manager->AchievementList.size()))
            manager->AchievementList[static_cast<size_t>(indexList)].isActive = false;
    // Checked at once instead of a second later: the label gets its first text, and a cooldown
    // that ran out while the game was closed ends here.
    ClaimCheck();
}

// Adding a second less one tick rounds up: 1.2 s left reads "2s" and exactly 1 s reads "1s". The
// end time is a clock date, so time spent outside the game counts too.
void UIAchievement::ClaimCheck() {
    const int64_t remaining = std::max<int64_t>(0, NextClaimTicks() - eng::Clock::Now().Ticks());
    // Whole days count: a cooldown of exactly a day has time left. The label counts down in started seconds, so
    // it reads "29min 59s" a second in and ends at 0.
    if (remaining > 0)
        SetText(timerTMP, TimeLeftText(remaining + eng::DateTime::TicksPerSecond - 1));
    else
        TimerIsOver();
    TimeSinceLastClaimCheck = 0;
}

void UIAchievement::TimerIsOver() {
    eng::Show(timerOverlay, false);
    timerIsOn = false;
    eng::Prefs::SetInt(MissionKeys::TimerState(key), 0);
    if (AchievementManager* manager = AchievementManager::Instance())
        if (indexList >= 0 && indexList < static_cast<int>(manager->AchievementList.size()))
            manager->AchievementList[static_cast<size_t>(indexList)].isActive = true;
    // Last, so that any row the refresh fills finds the saved state cleared and the mission active
    // again.
    if (AchievenmentListIngame* panel = Panel()) panel->RefreshWindow();
}

// Looks in the cache, then in the preferences, and only then starts a new cooldown and saves its
// end. Once saved, the end stays put, so reopening the panel does not prolong the wait.
int64_t UIAchievement::NextClaimTicks() {
    if (nextClaimTicks_ >= 0) return nextClaimTicks_;
    const std::string stored = MissionKeys::NextClaimTicks(key);
    if (eng::Prefs::HasKey(stored)) {
        const std::string text = eng::Prefs::GetString(stored);
        int64_t ticks = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
        // The whole text must be a number: "123x", an empty text and an overflowing value are
        // rejected. Negative values are refused too, because a negative cache means not read yet.
        if (error == std::errc() && end == text.data() + text.size() && ticks >= 0) return nextClaimTicks_ = ticks;
        eng::Debug::LogError("UIAchievement: the saved " + stored + " \"" + text +
                             "\" is not a date; the cooldown starts again");
    }
    // The duration is widened before multiplying, so the product in ticks is computed in 64 bits.
    nextClaimTicks_ = eng::Clock::Now().Ticks() + static_cast<int64_t>(ClaimDuration()) * eng::DateTime::TicksPerSecond;
    eng::Prefs::SetString(stored, std::to_string(nextClaimTicks_));
    return nextClaimTicks_;
}

// A saved length wins over the remote value, so a later remote change does not alter a mission
// that already has one.
int UIAchievement::ClaimDuration() {
    if (claimDuration_ > 0) return claimDuration_;
    const std::string stored = MissionKeys::ClaimDuration(key);
    if (eng::Prefs::HasKey(stored)) {
        const int seconds = eng::Prefs::GetInt(stored, 0);
        if (seconds >= 1) return claimDuration_ = seconds;
        eng::Debug::LogError("UIAchievement: the saved " + stored + " is not a length; it is taken again");
    }
    const int remote = PEXO::MissionTimerValueInSec().Value();
    // Anything below 2 becomes 1, so a remote 0 or -5 gives one second. The result is always
    // positive, as the cache test above requires.
    claimDuration_ = remote < 2 ? 1 : remote;
    eng::Prefs::SetInt(stored, claimDuration_);
    return claimDuration_;
}

// Starts out as `ClaimDuration` and is then kept under its own name. It is not cached, so a value
// from `SetCurrentClaimDuration` is seen by the next call.
int UIAchievement::CurrentClaimDuration() {
    const std::string stored = MissionKeys::CurrentClaimDuration(key);
    if (!eng::Prefs::HasKey(stored)) eng::Prefs::SetInt(stored, ClaimDuration());
    return eng::Prefs::GetInt(stored, 0);
}

void UIAchievement::SetCurrentClaimDuration(int seconds) {
    eng::Prefs::SetInt(MissionKeys::CurrentClaimDuration(key), seconds);
}

void UIAchievement::OnUpdate() {
    const float dt = eng::Time::UnscaledDeltaTime();
    // Handled before the timer test below, which returns early; a claim has to finish even when
    // mission timers are switched off.
    if (claiming_) {
        claimTime_ += dt;
        // The scale falls linearly, to 0.75 after 0.05 s of the 0.2 s. The lower bound keeps a
        // long frame from giving a negative, mirrored scale.
        const float left = std::max(0.0f, 1.0f - claimTime_ / kClaimSeconds);
        if (eng::GameObject* holder = achievementHolder.Get()) holder->transform()->SetLocalScale({left, left, left});
        if (claimTime_ >= kClaimSeconds) FinishClaim();
    }
    const ABManager* ab = ABManager::Instance();
    if (!timerIsOn || !ab || !ab->MissionsTimers()) return;
    // The label changes once a second at most, so the date is not compared every frame;
    // `ClaimCheck` sets the count back to 0.
    TimeSinceLastClaimCheck += dt;
    if (TimeSinceLastClaimCheck >= 1.0f) ClaimCheck();
}

// ---------------------------------------------------------------- claim

void UIAchievement::GetRewardOnClick() {
    // A second tap during the shrink is ignored and does not restart it.
    if (claiming_) return;
    AchievementManager* manager = AchievementManager::Instance();
    AchievenmentListIngame* panel = Panel();
    // The manager's current state decides, not what the row displays, since the row may have been
    // filled before the mission was claimed.
    const bool claimable = manager && indexList >= 0 && indexList < static_cast<int>(manager->States.size()) &&
                           manager->States[static_cast<size_t>(indexList)].Achieved &&
                           !manager->States[static_cast<size_t>(indexList)].Claimed;
    if (!claimable) {
        // A row left over from before its claim: show the panel as it is.
        if (panel) panel->RefreshWindow();
        return;
    }
    if (MainMenuUI* menu = MainMenuUI::Current()) menu->TriggerAchiNotif(false);
    if (panel) panel->MoveAchiList();
    transform()->SetSiblingIndex(0);
    // Nothing is paid yet: the flag lets `OnUpdate` run the shrink, and it also makes `Refillable`
    // refuse the row until the claim ends.
    claiming_ = true;
    claimTime_ = 0;
}

void UIAchievement::FinishClaim() {
    // Cleared before paying. If the claim or the refresh tears this row down, `OnDestroy` then
    // finds no claim under way and does not pay a second time.
    claiming_ = false;
    if (AchievementManager* manager = AchievementManager::Instance()) manager->ClaimReward(indexList);
    eng::Show(CompleteUI, false);
    // The shrink left the holder at zero scale; a row that is kept and filled again would
    // otherwise stay invisible.
    if (eng::GameObject* holder = achievementHolder.Get()) holder->transform()->SetLocalScale({1, 1, 1});
    if (AchievenmentListIngame* panel = Panel()) panel->RefreshWindow();
}

void UIAchievement::OnDestroy() {
    // Torn down mid-claim (the panel rebuilt under it): the reward is credited now, with nothing made during the
    // teardown, never lost, never twice. While the game quits the claim is left undone, to be made next time.
    if (!claiming_) return;
    claiming_ = false;
    // At a scene's teardown the missions or the wallet may be gone first; the claim is then left undone too.
    AchievementManager* manager = AchievementManager::InstanceIfPresent();
    if (manager && PlayerCurrency::InstanceIfPresent() && !eng::Application::isQuitting())
        manager->ClaimReward(indexList, false);
}

// ---------------------------------------------------------------- toast

void UIAchievement::StartDeathTimer() { StartRoutine(Wait()); }

eng::Coroutine UIAchievement::Wait() {
    const AchievementManager* manager = AchievementManager::Instance();
    // Without a manager the toast stays for 3 s. The manager is not used after this wait, so it
    // may disappear meanwhile.
    co_yield eng::WaitForSeconds{manager ? manager->Designer().DisplayTime : 3.0f};
    if (eng::Animator* animator = gameObject()->GetComponent<eng::Animator>()) animator->SetTrigger("ScaleDown");
    co_yield eng::WaitForSeconds{0.1f};
    // The stack handle is resolved only now, after the waits, so a stack that has gone is skipped.
    // The toast's own object is destroyed last, once nothing here needs it.
    if (AchievenmentStack* stack = AS.Get()) stack->CheckBackLog();
    eng::Objects::Destroy(gameObject());
}

}  // namespace game
