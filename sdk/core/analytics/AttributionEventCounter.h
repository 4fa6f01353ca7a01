#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "eng/task/Task.h"

namespace sdk::analytics {

/// The attribution milestones (retention days, videos watched, session minutes, levels achieved): a count per
/// type, kept in the preferences store, and an attribution event each time a count reaches a milestone.
class AttributionEventCounter {
public:
    static constexpr const char* StoredKey = "com.quorlgames.quorlvantle.attribution_event_counter_data";
    /// "yyyy-MM-dd" of the first day the counter ran.
    static constexpr const char* InstallDateKey = "com.quorlgames.quorlvantle.attribution_event_counter_install_date";

    struct EventType {
        bool CanBeIncremented;
        std::string_view AnalyticsEventName;
        std::string_view FormatString;  // "{0}" is the count
        std::vector<int32_t> PossibleValues;
    };
    enum class Type { Retention, RvWatched, IsWatched, SessionTime, LevelAchieved };
    static const std::array<EventType, 5>& AllEventTypes();

    /// The current world's counter, its counts loaded at first use.
    static AttributionEventCounter& Current();
    AttributionEventCounter();

    /// Once the SDK starts its online parts: the session timer (a minute at a time, raising the session minutes)
    /// starts, then the retention days since the install date are set. Later calls do nothing.
    void Initialize();

    int32_t Count(Type type) const { return counts_[static_cast<size_t>(type)]; }
    /// Adds 1; a type that cannot be incremented throws std::invalid_argument.
    void IncrementValue(Type type);
    /// Raises the count to `value` (a lower or equal value changes nothing), sending every milestone passed on
    /// the way, in rising order.
    void SetValue(Type type, int32_t value);

private:
    static eng::Task<void> RunSessionTimer(AttributionEventCounter* self);
    void ComputeRetention();
    void Check(Type type, int32_t count) const;
    void Save() const;

    std::array<int32_t, 5> counts_{};
    bool initialized_ = false;
};

}  // namespace sdk::analytics
