/*
 * Keeps the claim flags of a reward calendar in step between the preferences and a data-bank value
 * per reward. Until Init has run, claims, resets and reads go straight to the preferences;
 * afterwards they go through the data-bank values, whose listeners write each change back. The key
 * holds only week and day, so calendars share the flag of the same position.
 */
#include "meta/dailyrewards/DailyRewardsParams.h"

#include <string_view>

#include "eng/prefs/Prefs.h"
#include "sdk/core/DataAccessor.h"

namespace meta {

std::string DailyRewardsParams::ClaimedKey(int week, int day) {
    // Built in one buffer: the start-up makes one per calendar day.
    const std::string weekText = std::to_string(week);
    const std::string dayText = std::to_string(day);
    constexpr std::string_view kPrefix = "DailyReward_";
    constexpr std::string_view kSuffix = "_Claimed";
    std::string key;
    // The extra 1 is the underscore between the numbers, as in "DailyReward_1_3_Claimed" for week
    // 1, day 3.
    key.reserve(kPrefix.size() + weekText.size() + 1 + dayText.size() + kSuffix.size());
    key.append(kPrefix).append(weekText).append(1, '_').append(dayText).append(kSuffix);
    return key;
}

void DailyRewardsParams::Init() {
    if (initialized_) return;
    initialized_ = true;
    for (size_t w = 0; w < weeks.size(); ++w) {
        const auto& rewards = weeks[w].rewards;
        for (size_t d = 0; d < rewards.size(); ++d) {
            const std::string key = ClaimedKey(static_cast<int>(w) + 1, static_cast<int>(d) + 1);
            // An empty reward slot also defaults to claimed.
            const bool fallback = !(rewards[d] && rewards[d]->CanBeClaimed());
            const bool claimed = eng::Prefs::GetInt(key, fallback ? 1 : 0) == 1;
            const sdk::BoolDataAccessor flag{{key}};
            flag.SetValue(claimed);
            eng::Prefs::SetInt(key, claimed ? 1 : 0);
            // Added after the load above, so loading doesn't pass through this listener; the key
            // is captured by copy because the listener outlives the loop pass.
            flag.AddOnValueChange([key](const bool& value) { eng::Prefs::SetInt(key, value ? 1 : 0); });
        }
    }
}

bool DailyRewardsParams::HasFlag(int week, int day) const {
    // The lower bounds come first: a week of 0 would otherwise wrap to a huge index at the
    // subtraction.
    return week >= 1 && day >= 1 && static_cast<size_t>(week) <= weeks.size() &&
           static_cast<size_t>(day) <= weeks[static_cast<size_t>(week) - 1].rewards.size();
}

const DailyRewardData* DailyRewardsParams::GetReward(int week, int day) const {
    if (!HasFlag(week, day)) return nullptr;
    return weeks[static_cast<size_t>(week) - 1].rewards[static_cast<size_t>(day) - 1].get();
}

bool DailyRewardsParams::IsRewardClaimed(int week, int day) const {
    if (!HasFlag(week, day)) return false;
    const std::string key = ClaimedKey(week, day);
    if (!initialized_) return eng::Prefs::GetInt(key) == 1;
    return sdk::BoolDataAccessor{{key}}.Value();
}

void DailyRewardsParams::ClaimReward(int week, int day) {
    if (!HasFlag(week, day)) return;
    const std::string key = ClaimedKey(week, day);
    if (initialized_)
        sdk::BoolDataAccessor{{key}}.SetValue(true);
    else
        eng::Prefs::SetInt(key, 1);
    // Raised after the flag is set, so handlers already read the reward as claimed; a repeated
    // claim raises it again.
    RewardClaimed.Invoke(GetReward(week, day), week, day);
}

void DailyRewardsParams::ResetRewards() {
    for (size_t w = 0; w < weeks.size(); ++w)
        for (size_t d = 0; d < weeks[w].rewards.size(); ++d) {
            const std::string key = ClaimedKey(static_cast<int>(w) + 1, static_cast<int>(d) + 1);
            if (initialized_)
                sdk::BoolDataAccessor{{key}}.SetValue(false);
            else
                eng::Prefs::SetInt(key, 0);
        }
}

}  // namespace meta
