#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Event.h"
#include "eng/scene/GameObject.h"
#include "game/records/AchievementData.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The saved keys of a mission's row beside its progress: whether its cooldown runs, the cooldown's end in local date
/// ticks, its length and the length it started with, and the mark of a mission once shown as new. The missions
/// panel's rows write them; a complete reset of the missions drops them.
struct MissionKeys {
    static std::string TimerState(const std::string& mission) { return "TimerState" + mission; }
    static std::string NextClaimTicks(const std::string& mission) { return "Mission_" + mission + "_NextClaimTicks"; }
    static std::string ClaimDuration(const std::string& mission) { return "Mission_" + mission + "_ClaimDuration"; }
    static std::string CurrentClaimDuration(const std::string& mission) {
        return "Mission_" + mission + "_CurrentClaimDuration";
    }
    static std::string ShownAsNew(const std::string& mission) { return "CheckIfNewAchievement" + mission; }
};

/// A mission's saved progress, stored as "AchievementState_<Key>".
struct AchievementState {
    float Progress = 0;
    /// The last notification step reached.
    int32_t LastProgressUpdate = 0;
    bool Achieved = false;
    bool Claimed = false;

    AchievementState() = default;
    AchievementState(float progress, bool achieved, bool claimed)
        : Progress(progress), Achieved(achieved), Claimed(claimed) {}

    /// {"Progress":..,"LastProgressUpdate":..,"Achieved":..,"Claimed":..}, members in that order.
    std::string ToJson() const;
    /// Room for the longest state text.
    using JsonBuffer = std::array<char, 160>;
    /// The text of ToJson written into `buffer`, without allocating (the manager saves states in steady frames).
    std::string_view WriteJson(JsonBuffer& buffer) const;
    /// The state in `json`; nullopt with the reason in `error` when it is not such an object.
    static std::optional<AchievementState> FromJson(std::string_view json, std::string& error);
};

/// One toggle of the claim cycle's six: its check mark is shown while it is on.
class MissionProgressToggle : public eng::Component {
public:
    bool isOn = false;
    eng::Handle<eng::GameObject> checkmark;
    void SetIsOn(bool on);
};

/// The missions: one saved state per designer mission, advanced by key by the rest of the game, completed at the
/// goal with a toast and paid when the player claims it from the panel. Every sixth claim pays the final prize and
/// raises the tier; once every mission is done they all start over.
class AchievementManager : public kit::SceneSingleton<AchievementManager> {
public:
    AchievementManager();

    /// Keeps the designer record and starts the list from it (the composition root calls it before the manager is
    /// created).
    void TakeDesignerValues(const AchievementData& data);
    /// The missions' designer values as handed over; read-only.
    const AchievementData& Designer() const { return designer_; }

    /// Adds `amount` to the first mission of `key` while "MISSIONS_ENABLED" is on and from the second level on;
    /// unknown keys are ignored.
    void AddAchievementProgress(std::string_view key, float amount);
    /// Adds to an active mission: completes it at the goal, else counts the progress.
    void AddAchievementProgress(int index, float amount);
    /// Completes the active mission of `key`; false when there is none or it is not active.
    bool Unlock(std::string_view key);
    void Unlock(int index);
    void SetAchievementProgress(std::string_view key, float progress);
    void SetAchievementProgress(int index, float progress);
    void SetAchievementClaim(std::string_view key);
    void SetAchievementClaim(int index);
    void ResetAchievementProgress(std::string_view key);
    void ResetAchievementProgress(int index);
    void MoveAchievementToEnd(std::string_view key);
    void SwitchWithFirst(std::string_view key, eng::GameObject* row);
    int FindAchievementIndex(std::string_view key) const;
    bool AchievementExists(std::string_view key) const { return FindAchievementIndex(key) >= 0; }
    int GetAchievedCount() const;
    float GetAchievedPercentage() const;

    /// Reads every mission's state (a state that does not parse is logged and starts fresh) and the claim count.
    void LoadAchievementState();
    /// Writes every state and the claim count, then flushes the store.
    void SaveAchievementState();
    /// `SaveAchievementState` with `AutoSave`.
    void AutoSaveStates();
    /// Saves progress counted since the last save, if any. Progress alone is saved at most once a second (from
    /// the frame loop), batched into one store save handed to the writer, so a pickup neither allocates nor waits
    /// on the disk, and a kill loses at most the last second.
    void SaveCountedProgress();
    /// Seconds (unscaled) between two saves of counted progress.
    static constexpr double kProgressSavePeriod = 1.0;
    /// Every state fresh, no claims since the final prize; saved.
    void ResetAchievementState();
    /// Starts every mission over once none is left to achieve or claim (the final mission aside).
    void CheckIfAllMissionsCompleted();
    /// Fresh states, and every mission's timer and new-mission keys deleted, then `MissionsReset`; the tier stays.
    void CompleteResetOfMissions();
    /// One claim more; the sixth raises `FinalPrizeReached` (the popup pays it and the tier goes up).
    void IncreaseCompletedAchievementsCount();
    /// Toggle i is on exactly when i < `currentlyCompleted`.
    void IncreaseToggleProgress();
    /// The sound of a change, then `ToastDue`.
    void DisplayUnlock(int index);
    void PlaySound(const eng::AudioClip& clip);

    /// Pays the achieved, unclaimed mission at `index` (from the screen's origin, 10 gems an icon), counts the
    /// claim, saves it and starts the missions over when all are done. False, paying nothing, for a mission that
    /// is not achieved or already claimed, so a claim pays once however often it is asked for. Without
    /// `visually` the gems are credited at once, with no icons to fly.
    bool ClaimReward(int index, bool visually = true);

    /// Goal and reward at the panel's tier (with "MISSIONS_WITH_TIERS" on).
    float ProgressGoal(int index) const;
    float NotificationFrequency(int index) const { return ProgressGoal(index); }
    int RealValueOfReward(int index) const;
    /// The tier's factor: 1, 1.2, 1.5, 1.75, 2, 2.2 for tiers 0 to 5, else 1.
    static float TierFactor(int tier);
    /// `base` times the tier's factor in single precision, rounded up (tier 4 adds the value to itself).
    static float GoalAtTier(float base, int tier);
    static int RewardAtTier(int base, int tier);
    /// The tier the goals and rewards follow, with tiers on: `tierSource`'s (0 without one); else -1.
    int EffectiveTier() const;

    /// How much the game reported for `key` since the scene began, whatever the missions made of it.
    int Progress(std::string_view key) const;

    /// The missions panel's tier; the scene hands it down from the panel, which sits above.
    std::function<int()> tierSource;
    /// The missions started over (`CompleteResetOfMissions`): the panel lists them again.
    eng::Event<AchievementManager> MissionsReset;
    /// The sixth claim since the last prize, with `finalPrizeAmount`: the panel's popup pays it and its tier rises.
    eng::Event<AchievementManager, int> FinalPrizeReached;
    /// A mission's progress step or achievement is to be shown, by its index: the toast stack schedules it.
    eng::Event<AchievementManager, int> ToastDue;

    eng::AudioClip AchievedSound;
    eng::AudioClip ProgressMadeSound;
    /// Claims since the last final prize, 0 to 5 (saved).
    int currentlyCompleted = 0;
    eng::Handle<eng::GameObject> progressionHolder;
    eng::Handle<eng::AudioSource> AudioSource;
    std::vector<AchievementState> States;
    /// The missions in panel order with whether each is listed: the designer's list to begin with, then reordered
    /// by the panel and switched on and off by its rows, so it is the manager's own.
    std::vector<AchievementInfromation> AchievementList;
    std::vector<eng::Handle<MissionProgressToggle>> progressionToggles;

    static constexpr std::string_view kStatePrefix = "AchievementState_";
    static std::string StateKey(const std::string& mission) { return std::string(kStatePrefix) + mission; }
    static constexpr std::string_view kCompletedKey = "AmountOfAchievementsCompleted";
    static constexpr int kClaimsPerPrize = 6;

protected:
    FrameCallbacks FrameCallbacksUsed() const override {
        return static_cast<FrameCallbacks>(static_cast<uint8_t>(SceneSingleton::FrameCallbacksUsed()) |
                                           static_cast<uint8_t>(FrameCallbacks::Update));
    }
    void OnCreate() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(States.size()); }
    void Report(std::string_view key, float amount);

    // "AchievementState_" + the key of the mission at each index, made again only when the list changed.
    const std::string& StateKey(size_t index);

    AchievementData designer_;
    std::vector<std::pair<std::string, float>> reported_;  // in the order first reported
    std::vector<std::string> stateKeys_;
    AchievementState::JsonBuffer json_{};
    bool progressUnsaved_ = false;
    double lastSaveAt_ = -kProgressSavePeriod;  // unscaled time of the last save
};

}  // namespace game
