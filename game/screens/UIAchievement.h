#pragma once

#include <cstdint>
#include <string>

#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/economy/AchievementManager.h"

namespace game {

class AchievenmentStack;
class RewardVideoButtonSkipMission;

/// One mission row of the panel, or one toast of the stack: title, progress, reward, the claim area once achieved,
/// and the cooldown timer of a mission new to the top three.
class UIAchievement : public eng::Component {
public:
    /// Fills the row from the mission; `isNew` starts its cooldown timer.
    void Set(const AchievementInfromation& definition, const AchievementState& state, bool isNew, int index);
    /// Whether the panel may fill this row again instead of making a new one: it is no toast, no claim is under
    /// way and neither of its videos may still pay (a row torn down takes those with it).
    bool Refillable() const;
    /// Fills a row kept from the last list as `Set` fills a new one: its cooldown starts over from the saved
    /// state, and every part `Set` leaves alone is as a new row has it, so only changed texts are written.
    void Refill(const AchievementInfromation& definition, const AchievementState& state, bool isNew, int index);
    /// Starts (or resumes) the cooldown: the mission counts nothing until it ends.
    void ActivateTimer();
    /// Ends the cooldown: the mission counts again and the panel is rebuilt.
    void TimerIsOver();
    /// Shows the time left, or ends the timer when none is left.
    void ClaimCheck();
    /// The claim button: the row shrinks away in 0.2 s, then the reward is paid, once.
    void GetRewardOnClick();
    /// The toast's life: `DisplayTime` seconds, "ScaleDown", 0.1 s, then the next waiting toast and away.
    void StartDeathTimer();
    eng::Coroutine Wait();

    /// End of the cooldown in local date ticks ("Mission_<Key>_NextClaimTicks"), set now + `ClaimDuration` when
    /// absent or unreadable.
    int64_t NextClaimTicks();
    /// The cooldown's length in seconds ("Mission_<Key>_ClaimDuration"), taken once from the remote value.
    int ClaimDuration();
    int CurrentClaimDuration();
    void SetCurrentClaimDuration(int seconds);
    /// "1h 5min 3s", "29min 59s", "5s": whole days count as hours.
    static std::string TimeLeftText(int64_t ticks);

    eng::Handle<eng::ui::Label> Title, Percent, Reward, RewardCompleted;
    eng::Handle<eng::ui::Image> Icon, OverlayIcon, ProgressBar;
    eng::Handle<eng::GameObject> SpoilerOverlay;
    eng::Handle<eng::ui::Label> SpoilerText;
    int rewardValue = 0;
    eng::Handle<eng::GameObject> CompleteUI;
    eng::Handle<eng::GameObject> achievementHolder;
    eng::Handle<eng::ui::Image> iconChara, cellOverlay;
    eng::Handle<eng::GameObject> skipMissionButton;
    /// The skip button's video, which completes the row's mission; `Set` gives it the key. The cooldown's skip
    /// (`RewardVideoButtonSkipTimer`, under `skipTimerButton`) ends this row's timer.
    eng::Handle<RewardVideoButtonSkipMission> skipMissionVideo;
    eng::Handle<eng::GameObject> skipTimerButton;
    eng::Handle<eng::GameObject> watchAdButton;
    eng::Handle<eng::GameObject> timerOverlay;
    eng::Handle<eng::ui::Label> timerTMP;
    std::string key;
    int indexList = -1;
    eng::Handle<AchievenmentStack> AS;
    AchievementInfromation informations;
    float TimeSinceLastClaimCheck = 0;
    bool timerIsOn = false;

    static constexpr float kClaimSeconds = 0.2f;

    FrameCallbacks FrameCallbacksUsed() const override { return FrameCallbacks::Update; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void FinishClaim();

    int64_t nextClaimTicks_ = -1;  // -1 until read
    int claimDuration_ = -1;
    // The claim under way: the holder shrinks in unscaled time, so a frozen game or a reset of every tween never
    // holds a reward back; a row torn down mid-claim pays on its way out.
    bool claiming_ = false;
    float claimTime_ = 0;
};

}  // namespace game
