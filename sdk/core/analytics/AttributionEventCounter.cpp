/*
 * Counts milestones per type and sends an attribution event when a count lands on one. All counts
 * share one preference string, read by the constructor and rewritten by Save after a change.
 * Initialize drives session time and retention, while the incrementable types rise through
 * IncrementValue; both ways end in Check and then Save.
 */
#include "sdk/core/analytics/AttributionEventCounter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "eng/World.h"
#include "eng/prefs/Prefs.h"
#include "eng/task/MainThread.h"
#include "sdk/bridge/QuorlVantle.h"

namespace sdk::analytics {

// The order must match the Type enum, whose values index this array and the counts. It also fixes
// each count's place in the stored text, so reordering would give saved counts to the wrong types.
const std::array<AttributionEventCounter::EventType, 5>& AttributionEventCounter::AllEventTypes() {
    static const std::array<EventType, 5> types{{
        {false, "retention", "Retention_D{0}", {1, 3, 7, 14}},
        {true, "rv_watched", "RV_watched_{0}", {2, 5, 10, 20, 30, 40, 50, 60, 70}},
        {true, "is_watched", "IS_watched_{0}", {1, 2, 3, 5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80}},
        {false, "session_time", "Session_time_{0}", {5, 10, 20, 30}},
        {true, "level_achieved", "Level_achieved_{0}", {5,   10,  20,  30,  40,  50,  60,  70,  80,  90,
                                                        100, 130, 160, 190, 250, 300, 400, 500, 600, 700}},
    }};
    return types;
}

AttributionEventCounter& AttributionEventCounter::Current() {
    return eng::World::Current().Service<AttributionEventCounter>();
}

AttributionEventCounter::AttributionEventCounter() {
    const std::string stored = eng::Prefs::GetString(StoredKey);
    size_t start = 0;
    // "3|12|0|5|40" fills the five counts in enum order. A shorter text leaves the remaining
    // counts at 0, and parts beyond the fifth are ignored.
    for (size_t i = 0; i < counts_.size() && start <= stored.size(); ++i) {
        size_t end = stored.find('|', start);
        if (end == std::string::npos) end = stored.size();
        int32_t value = 0;
        const char* first = stored.data() + start;
        const char* last = stored.data() + end;
        // A part that is not a whole number counts 0.
        if (std::from_chars(first, last, value).ptr != last) value = 0;
        counts_[i] = value;
        start = end + 1;
    }
}

void AttributionEventCounter::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    RunSessionTimer(this);
    ComputeRetention();
}

eng::Task<void> AttributionEventCounter::RunSessionTimer(AttributionEventCounter* self) {
    // The stored minutes only grow, so each session milestone is sent once per install, when one session first
    // lasts that long. The world ends the wait with itself.
    int32_t minutes = 0;
    while (co_await eng::Delay{60.0}) {
        ++minutes;
        self->SetValue(Type::SessionTime, minutes);
    }
}

void AttributionEventCounter::ComputeRetention() {
    const eng::DateTime today = eng::World::Current().Time().Now().Date();
    const std::string stored = eng::Prefs::GetString(InstallDateKey);
    std::optional<eng::DateTime> install;
    // Ten characters is the length of "yyyy-MM-dd"; other lengths are treated as unreadable.
    if (stored.size() == 10) install = eng::DateTime::ParseIso(stored);
    if (!install) {
        // A missing or unreadable date starts the count again from today.
        install = today;
        eng::Prefs::SetString(InstallDateKey, today.ToIso().substr(0, 10));
        eng::Prefs::Save();
    }
    // Both sides are dates without a time, so the count goes up at midnight and not 24 hours after
    // the install. If the clock was set back the result is negative, and SetValue ignores it.
    const auto days = static_cast<float>(today.SecondsSince(install->Date()) / 86'400.0);
    SetValue(Type::Retention, static_cast<int32_t>(std::floor(days)));
}

void AttributionEventCounter::IncrementValue(Type type) {
    const EventType& info = AllEventTypes()[static_cast<size_t>(type)];
    if (!info.CanBeIncremented) throw std::invalid_argument("Event type cannot be incremented.");
    const int32_t count = ++counts_[static_cast<size_t>(type)];
    Check(type, count);
    Save();
}

void AttributionEventCounter::SetValue(Type type, int32_t value) {
    int32_t& count = counts_[static_cast<size_t>(type)];
    if (count >= value) return;
    const int32_t old = count;
    count = value;
    // Going from 0 to 8 retention days checks 1 to 8 in turn and sends D1, D3 and D7, so
    // milestones on days without a launch are still reported.
    for (int32_t c = old + 1; c <= value; ++c) Check(type, c);
    Save();
}

void AttributionEventCounter::Check(Type type, int32_t count) const {
    const EventType& info = AllEventTypes()[static_cast<size_t>(type)];
    // Only an exact match sends, which is why SetValue must pass each count and not just the last.
    if (std::ranges::find(info.PossibleValues, count) == info.PossibleValues.end()) return;
    std::string name(info.FormatString);
    // Each format string must contain "{0}"; without it replace would throw std::out_of_range.
    name.replace(name.find("{0}"), 3, std::to_string(count));
    QuorlVantle::Bridge().TrackAttributionEvent(name, eng::Json::object());
}

void AttributionEventCounter::Save() const {
    std::string text;
    for (size_t i = 0; i < counts_.size(); ++i) {
        if (i) text += '|';
        text += std::to_string(counts_[i]);
    }
    eng::Prefs::SetString(StoredKey, text);
    eng::Prefs::Save();
}

}  // namespace sdk::analytics
