/*
 * Keeps the missions' progress from the game's first report to the paid claim. Reports arrive by
 * key, are counted whether or not missions are on, and then advance the state at the same index as
 * the mission in the list; reaching the goal completes it, saves it and raises a toast event. The
 * two vectors are parallel, so whatever reorders one must reorder the other. The designer values
 * have to be handed over before creation, since creation sizes the states from that list. Small
 * progress is batched by the frame loop, while completions and claims ask for a save at once.
 */
#include "game/economy/AchievementManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "eng/core/Format.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/json/Json.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Facades.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/LevelManager.h"
#include "game/services/ABManager.h"
#include "sdk/core/Analytics.h"

namespace game {

// ---------------------------------------------------------------- saved state

std::string AchievementState::ToJson() const {
    // The view returned by WriteJson points into this local buffer, so its text is copied into the
    // string before the buffer goes out of scope.
    JsonBuffer buffer;
    return std::string(WriteJson(buffer));
}

std::string_view AchievementState::WriteJson(JsonBuffer& buffer) const {
    char* out = buffer.data();
    char* const end = buffer.data() + buffer.size();
    // Copies without checking the end of the buffer. The fixed texts take 58 characters, the two
    // flags at most 10 and the integer at most 11, which leaves 81 of the 160 for Progress. A new
    // member has to be counted against that room.
    const auto put = [&out](std::string_view text) { out = std::copy(text.begin(), text.end(), out); };
    put(R"({"Progress":)");
    // The JSON library's own number text, so a state reads the same whichever way it was written.
    const double progress = Progress;
    // JSON has no text for infinity or NaN, and the library's number writer expects a finite
    // value, so anything else is written as null.
    if (std::isfinite(progress))
        out = nlohmann::detail::to_chars(out, end, progress);
    else
        put("null");
    put(R"(,"LastProgressUpdate":)");
    out = std::to_chars(out, end, LastProgressUpdate).ptr;
    put(R"(,"Achieved":)");
    put(Achieved ? "true" : "false");
    put(R"(,"Claimed":)");
    put(Claimed ? "true" : "false");
    put("}");
    // The view is valid only until the buffer is written again; the manager reuses one buffer for
    // all states and hands each text to the store before writing the next.
    return {buffer.data(), static_cast<size_t>(out - buffer.data())};
}

std::optional<AchievementState> AchievementState::FromJson(std::string_view json, std::string& error) {
    std::optional<eng::Json> parsed = eng::ParseJson(json, &error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        error = "expected an object";
        return std::nullopt;
    }
    AchievementState state;
    error.clear();
    // Each read runs only if the ones before it succeeded, so the error tells of the first field
    // that failed and is not overwritten by a later one.
    bool ok = eng::ReadField(*parsed, "Progress", state.Progress, error);
    ok = ok && eng::ReadField(*parsed, "LastProgressUpdate", state.LastProgressUpdate, error);
    ok = ok && eng::ReadField(*parsed, "Achieved", state.Achieved, error);
    ok = ok && eng::ReadField(*parsed, "Claimed", state.Claimed, error);
    // Negative progress is refused along with non-finite values, so a loaded state starts from 0
    // or more. The partly filled state is dropped as a whole; the caller then keeps a fresh one.
    if (ok && !(std::isfinite(state.Progress) && state.Progress >= 0)) {
        error = "field 'Progress' must be a number of at least 0";
        ok = false;
    }
    if (!ok) return std::nullopt;
    return state;
}

void MissionProgressToggle::SetIsOn(bool on) {
    // The flag is kept even when no check mark is attached, so isOn can be read without the
    // visual.
    isOn = on;
    if (eng::GameObject* mark = checkmark.Get()) mark->SetActive(on);
}

// ---------------------------------------------------------------- set-up

AchievementManager::AchievementManager() { reported_.reserve(32); }

void AchievementManager::TakeDesignerValues(const AchievementData& data) {
    designer_ = data;
    // A second copy, because the list is reordered later while the designer record stays as it was
    // handed over.
    AchievementList = data.AchievementList;
}

void AchievementManager::OnCreate() {
    SceneSingleton::OnCreate();
    // The base class may leave this object no longer alive; it must then stop before it loads
    // states or gathers toggles.
    if (!IsAlive()) return;
    if (!AudioSource) AudioSource = gameObject()->GetComponent<eng::AudioSource>();
    LoadAchievementState();
    progressionToggles.clear();
    if (eng::GameObject* holder = progressionHolder.Get()) {
        for (MissionProgressToggle* toggle : holder->GetComponentsInChildren<MissionProgressToggle>(true))
            progressionToggles.emplace_back(toggle);
    }
    // Comes after both the load and the gathering of toggles: it needs the saved claim count and
    // the toggles it applies to.
    IncreaseToggleProgress();
}

void AchievementManager::OnUpdate() {
    // The period runs from the last save of any kind. After a save at 10.0 s, progress at 10.2 and
    // 10.7 goes out together in the first frame at 11.0 or later. The clock is unscaled, so slowed
    // or stopped game time does not delay it.
    if (progressUnsaved_ && eng::Time::UnscaledTime() >= lastSaveAt_ + kProgressSavePeriod) SaveAchievementState();
}

void AchievementManager::OnApplicationPause(bool paused) {
    // A mobile system can end a paused app without a quit call, so pending progress is written
    // here as well.
    if (paused) SaveCountedProgress();
}

void AchievementManager::OnApplicationQuit() { SaveCountedProgress(); }

// ---------------------------------------------------------------- progress

void AchievementManager::Report(std::string_view key, float amount) {
    // A linear search over the keys reported so far. Only a key's first report adds an entry, and
    // the constructor reserves room for 32 of them.
    for (auto& [id, value] : reported_)
        if (id == key) {
            value += amount;
            return;
        }
    reported_.emplace_back(std::string(key), amount);
}

int AchievementManager::Progress(std::string_view key) const {
    // The sum is kept as a float and cut to a whole number only here: 2.7 reads as 2. A key never
    // reported reads as 0.
    for (const auto& [id, value] : reported_)
        if (id == key) return static_cast<int>(value);
    return 0;
}

void AchievementManager::AddAchievementProgress(std::string_view key, float amount) {
    // Reported ahead of the checks below, so Progress(key) also counts what happens on the first
    // level or with missions switched off.
    Report(key, amount);
    const ABManager* ab = ABManager::Instance();
    const LevelManager* levels = LevelManager::Instance();
    if (!ab || !ab->MissionsEnabled() || !levels || levels->CurrentLevelIndex() <= 0) return;
    const int index = FindAchievementIndex(key);
    if (index >= 0) AddAchievementProgress(index, amount);
}

void AchievementManager::AddAchievementProgress(int index, float amount) {
    if (!Valid(index) || !AchievementList[static_cast<size_t>(index)].isActive) return;
    AchievementState& state = States[static_cast<size_t>(index)];
    // The goal is compared with the sum before anything is added. With a goal of 25 and progress
    // of 24, an amount of 3 completes the mission, and Unlock sets progress to 25, so the surplus
    // is dropped.
    if (ProgressGoal(index) <= state.Progress + amount) {
        Unlock(index);
        return;
    }
    state.Progress += amount;
    DisplayUnlock(index);
    // Saved within a second by the frame loop, batched with what else comes in that second, or sooner with the
    // next completion, claim, level load, pause or quit.
    progressUnsaved_ = progressUnsaved_ || designer_.AutoSave;
}

bool AchievementManager::Unlock(std::string_view key) {
    const int index = FindAchievementIndex(key);
    if (index < 0 || !AchievementList[static_cast<size_t>(index)].isActive) return false;
    Unlock(index);
    // Also true for a mission achieved earlier: the call above then returns without a second toast
    // or event.
    return true;
}

void AchievementManager::Unlock(int index) {
    if (!Valid(index)) return;
    AchievementState& state = States[static_cast<size_t>(index)];
    // Makes completion happen once, and ends the recursion below when the final mission is itself
    // the one being completed.
    if (state.Achieved) return;
    state.Progress = ProgressGoal(index);
    // Set before DisplayUnlock, which lets an achieved mission through even when it is a spoiler
    // or progress display is off.
    state.Achieved = true;
    DisplayUnlock(index);
    AutoSaveStates();
    sdk::Analytics::DesignEvent(eng::Format("Mission:Completed:{0}", AchievementList[static_cast<size_t>(index)].Key),
                                nullptr);
    if (!designer_.UseFinalAchievement) return;
    // The first unachieved mission in list order decides: if there is none, or it is the final
    // mission, the final mission is unlocked through the key overload, which also requires it to
    // be active.
    const auto unachieved = std::find_if(States.begin(), States.end(), [](const auto& s) { return !s.Achieved; });
    if (unachieved == States.end() ||
        AchievementList[static_cast<size_t>(unachieved - States.begin())].Key == designer_.FinalAchievementKey)
        Unlock(std::string_view(designer_.FinalAchievementKey));
}

void AchievementManager::SetAchievementProgress(std::string_view key, float progress) {
    // An unknown key gives -1, which the index overload rejects, so the key overloads of this kind
    // need no check of their own.
    SetAchievementProgress(FindAchievementIndex(key), progress);
}

void AchievementManager::SetAchievementProgress(int index, float progress) {
    if (!Valid(index) || !AchievementList[static_cast<size_t>(index)].isActive) return;
    AchievementState& state = States[static_cast<size_t>(index)];
    if (state.Progress >= ProgressGoal(index)) {
        Unlock(index);
        return;
    }
    state.Progress = progress;
    DisplayUnlock(index);
    AutoSaveStates();
}

void AchievementManager::SetAchievementClaim(std::string_view key) { SetAchievementClaim(FindAchievementIndex(key)); }

void AchievementManager::SetAchievementClaim(int index) {
    // A claim is recorded only on an achieved mission.
    if (!Valid(index) || !States[static_cast<size_t>(index)].Achieved) return;
    States[static_cast<size_t>(index)].Claimed = true;
    AutoSaveStates();
}

void AchievementManager::ResetAchievementProgress(std::string_view key) {
    ResetAchievementProgress(FindAchievementIndex(key));
}

void AchievementManager::ResetAchievementProgress(int index) {
    if (!Valid(index) || !AchievementList[static_cast<size_t>(index)].isActive) return;
    AchievementState& state = States[static_cast<size_t>(index)];
    if (state.Progress < ProgressGoal(index)) return;
    state.Progress = 0;
    state.Achieved = false;
}

void AchievementManager::MoveAchievementToEnd(std::string_view key) {
    const int index = FindAchievementIndex(key);
    if (index < 0) return;
    // Moves one mission to the end and shifts those behind it up by one: index 1 in A B C D gives
    // A C D B. The same rotation on States keeps each state beside its mission.
    std::rotate(AchievementList.begin() + index, AchievementList.begin() + index + 1, AchievementList.end());
    std::rotate(States.begin() + index, States.begin() + index + 1, States.end());
    SaveAchievementState();
}

void AchievementManager::SwitchWithFirst(std::string_view key, eng::GameObject* row) {
    const int index = FindAchievementIndex(key);
    if (index < 0) return;
    // Despite the name, the two missions do not trade places: index 2 in A B C D gives C A B D.
    // Missions after the index stay where they are.
    std::rotate(AchievementList.begin(), AchievementList.begin() + index, AchievementList.begin() + index + 1);
    std::rotate(States.begin(), States.begin() + index, States.begin() + index + 1);
    SaveAchievementState();
    if (row) row->transform()->SetSiblingIndex(0);
}

int AchievementManager::FindAchievementIndex(std::string_view key) const {
    // Keys are compared exactly and the first match wins; an index found here is outdated as soon
    // as the list is reordered.
    for (size_t i = 0; i < AchievementList.size(); ++i)
        if (AchievementList[i].Key == key) return static_cast<int>(i);
    return -1;
}

int AchievementManager::GetAchievedCount() const {
    return static_cast<int>(std::count_if(States.begin(), States.end(), [](const auto& s) { return s.Achieved; }));
}

float AchievementManager::GetAchievedPercentage() const {
    // Avoids dividing zero by zero before the states are loaded. The result runs from 0 to 100: 3
    // achieved of 12 gives 25.
    if (States.empty()) return 0;
    return static_cast<float>(GetAchievedCount()) * 100.0f / static_cast<float>(States.size());
}

// ---------------------------------------------------------------- tiers

float AchievementManager::TierFactor(int tier) {
    switch (tier) {
        case 1:
            return 1.2f;
        case 2:
            return 1.5f;
        case 3:
            return 1.75f;
        case 4:
            return 2.0f;
        case 5:
            return 2.2f;
        default:
            return 1.0f;
    }
}

float AchievementManager::GoalAtTier(float base, int tier) {
    // Single precision throughout: 1.2f lies above 1.2, so 25 at tier 1 needs 31, as players have always seen.
    const float product = tier == 4 ? base + base : base * TierFactor(tier);
    return std::ceil(product);
}

int AchievementManager::RewardAtTier(int base, int tier) {
    // Rewards share the goals' rounding, so a fraction goes in the player's favour: a base of 10
    // at tier 3 is 17.5 and pays 18.
    return static_cast<int>(GoalAtTier(static_cast<float>(base), tier));
}

int AchievementManager::EffectiveTier() const {
    const ABManager* ab = ABManager::Instance();
    // -1 means tiers are off, which differs from tier 0: the base is then used as it is, while
    // tier 0 still rounds up, turning a goal of 2.5 into 3.
    if (!ab || !ab->MissionsTiers()) return -1;
    return tierSource ? tierSource() : 0;
}

float AchievementManager::ProgressGoal(int index) const {
    if (!Valid(index)) return 0;
    const float base = AchievementList[static_cast<size_t>(index)].EasyProgressGoal;
    // The tier is asked for at every call and not stored with the mission, so a tier change moves
    // the goals of missions already under way.
    const int tier = EffectiveTier();
    return tier < 0 ? base : GoalAtTier(base, tier);
}

int AchievementManager::RealValueOfReward(int index) const {
    if (!Valid(index)) return 0;
    const int base = AchievementList[static_cast<size_t>(index)].ValueOfReward;
    const int tier = EffectiveTier();
    return tier < 0 ? base : RewardAtTier(base, tier);
}

// ---------------------------------------------------------------- saving

void AchievementManager::LoadAchievementState() {
    // Index checks go by the size of States, so until this has run every index counts as invalid
    // and index-based calls do nothing.
    States.clear();
    States.reserve(AchievementList.size());
    for (const AchievementInfromation& mission : AchievementList) {
        // States are stored under the mission's key and not its position, so reordering the list
        // does not mix up saved progress.
        const std::string key = StateKey(mission.Key);
        AchievementState state;
        if (eng::Prefs::HasKey(key)) {
            std::string error;
            if (std::optional<AchievementState> saved = AchievementState::FromJson(eng::Prefs::GetString(key), error))
                state = *saved;
            else
                eng::Debug::LogError("AchievementManager: the saved " + key + " does not parse (" + error +
                                     "); the mission starts fresh");
        }
        States.push_back(state);
    }
    currentlyCompleted = eng::Prefs::GetInt(kCompletedKey, 0);
    // The count wraps to 0 at the sixth claim, so only 0 to 5 can be valid here.
    if (currentlyCompleted < 0 || currentlyCompleted >= kClaimsPerPrize) {
        eng::Debug::LogError(eng::Format("AchievementManager: the saved {0} {1} is out of range; counted as 0",
                                         kCompletedKey, currentlyCompleted));
        currentlyCompleted = 0;
    }
}

const std::string& AchievementManager::StateKey(size_t index) {
    const std::string_view key = AchievementList[index].Key;
    // Compares length and ending with the mission now at this index, which detects a reordered
    // list without building a string. One mismatch rebuilds the keys for the whole list.
    const bool named = index < stateKeys_.size() && stateKeys_[index].size() == kStatePrefix.size() + key.size() &&
                       std::string_view(stateKeys_[index]).ends_with(key);
    if (!named) {
        stateKeys_.resize(AchievementList.size());
        for (size_t i = 0; i < AchievementList.size(); ++i) stateKeys_[i] = StateKey(AchievementList[i].Key);
    }
    return stateKeys_[index];
}

void AchievementManager::SaveAchievementState() {
    // Keys made once and states written into one buffer: only changed states reach the store, in place.
    for (size_t i = 0; i < States.size() && i < AchievementList.size(); ++i)
        eng::Prefs::SetString(StateKey(i), States[i].WriteJson(json_));
    eng::Prefs::SetInt(kCompletedKey, currentlyCompleted);
    // Every state has just been written, so counted progress is covered whatever caused this save,
    // and the frame loop's period starts again.
    progressUnsaved_ = false;
    lastSaveAt_ = eng::Time::UnscaledTime();
    eng::Prefs::Save();
}

void AchievementManager::AutoSaveStates() {
    if (designer_.AutoSave) SaveAchievementState();
}

void AchievementManager::SaveCountedProgress() {
    // With nothing counted since the last save, a pause or quit writes nothing.
    if (progressUnsaved_) SaveAchievementState();
}

void AchievementManager::ResetAchievementState() {
    // Saves directly, so a reset is written even when AutoSave is off.
    for (AchievementState& state : States) state = AchievementState();
    currentlyCompleted = 0;
    SaveAchievementState();
}

void AchievementManager::CheckIfAllMissionsCompleted() {
    const auto unachieved = std::find_if(States.begin(), States.end(), [](const auto& s) { return !s.Achieved; });
    if (unachieved != States.end() &&
        AchievementList[static_cast<size_t>(unachieved - States.begin())].Key != designer_.FinalAchievementKey)
        return;
    // A mission achieved but not yet claimed keeps its reward: the reset waits for its claim.
    for (size_t i = 0; i < States.size(); ++i)
        if (States[i].Achieved && !States[i].Claimed && AchievementList[i].Key != designer_.FinalAchievementKey) return;
    CompleteResetOfMissions();
}

void AchievementManager::CompleteResetOfMissions() {
    ResetAchievementState();
    for (const AchievementInfromation& mission : AchievementList) {
        eng::Prefs::DeleteKey(MissionKeys::TimerState(mission.Key));
        eng::Prefs::DeleteKey(MissionKeys::NextClaimTicks(mission.Key));
        eng::Prefs::DeleteKey(MissionKeys::ClaimDuration(mission.Key));
        eng::Prefs::DeleteKey(MissionKeys::CurrentClaimDuration(mission.Key));
        eng::Prefs::DeleteKey(MissionKeys::ShownAsNew(mission.Key));
    }
    // Raised last, so listeners that list the missions again find fresh states and none of the old
    // timers.
    MissionsReset.Invoke();
}

void AchievementManager::IncreaseCompletedAchievementsCount() {
    ++currentlyCompleted;
    if (currentlyCompleted >= kClaimsPerPrize) {
        // Back to 0 before the event, so a listener reading the count sees the new cycle. The
        // sixth claim thus leaves all the toggles off.
        currentlyCompleted = 0;
        FinalPrizeReached.Invoke(designer_.finalPrizeAmount);
    }
    IncreaseToggleProgress();
}

void AchievementManager::IncreaseToggleProgress() {
    // With two claims counted, toggles 0 and 1 are on and the rest off. A toggle that no longer
    // exists is skipped but keeps its position.
    for (size_t i = 0; i < progressionToggles.size(); ++i)
        if (MissionProgressToggle* toggle = progressionToggles[i].Get())
            toggle->SetIsOn(static_cast<int>(i) < currentlyCompleted);
}

bool AchievementManager::ClaimReward(int index, bool visually) {
    if (!Valid(index)) return false;
    const AchievementState& state = States[static_cast<size_t>(index)];
    if (!state.Achieved || state.Claimed) return false;
    // Paid before the claim is counted: the sixth claim raises an event on which the tier may
    // rise, and this reward is still to follow the tier it was claimed at.
    if (PlayerCurrency* wallet = PlayerCurrency::Instance()) {
        if (visually)
            wallet->CollectLargeAmountVisually(RealValueOfReward(index), eng::Vector2{0, 0}, true, 10);
        else
            wallet->AddDirectCurrrency(RealValueOfReward(index), true);
    }
    // The count goes up before SetAchievementClaim, whose save then writes count and claim
    // together. The check for a full reset comes last because it reads the Claimed flag just set.
    IncreaseCompletedAchievementsCount();
    SetAchievementClaim(index);
    CheckIfAllMissionsCompleted();
    return true;
}

// ---------------------------------------------------------------- presentation

void AchievementManager::DisplayUnlock(int index) {
    if (!Valid(index)) return;
    const AchievementInfromation& mission = AchievementList[static_cast<size_t>(index)];
    AchievementState& state = States[static_cast<size_t>(index)];
    // Progress short of completion is shown only when the designer allows it and the mission is no
    // spoiler.
    if (!state.Achieved && (!designer_.DisplayAchievements || mission.Spoiler)) return;
    const float goal = ProgressGoal(index);
    if (mission.isActive && state.Progress < goal) {
        const int frequency = static_cast<int>(NotificationFrequency(index));
        // A goal below 1 becomes 0 as a whole number; the test keeps it from being used as a
        // divisor.
        const int steps = frequency == 0 ? 0 : static_cast<int>(goal) / frequency;
        for (int i = steps; i > state.LastProgressUpdate; --i)
            if (state.Progress >= NotificationFrequency(index) * static_cast<float>(i)) {
                PlaySound(ProgressMadeSound);
                state.LastProgressUpdate = i;
                ToastDue.Invoke(index);
                return;
            }
        return;
    }
    PlaySound(AchievedSound);
    ToastDue.Invoke(index);
}

void AchievementManager::PlaySound(const eng::AudioClip& clip) {
    // Without an audio source the change is silent, and the caller still raises its toast event.
    if (eng::AudioSource* source = AudioSource.Get()) source->PlayOneShot(clip);
}

}  // namespace game
