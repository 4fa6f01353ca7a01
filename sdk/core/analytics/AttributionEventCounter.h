#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sdk::analytics {

/// The attribution milestones (retention days, videos watched, session minutes, levels achieved): a count per
/// type, kept in the preferences store, and an attribution event each time a count reaches a milestone.
class AttributionEventCounter {
public:
    static constexpr const char* StoredKey = "com.quorlgames.quorlvantle.attribution_event_counter_data";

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

    int32_t Count(Type type) const { return counts_[static_cast<size_t>(type)]; }
    /// Adds 1; a type that cannot be incremented throws std::invalid_argument.
    void IncrementValue(Type type);
    /// Raises the count to `value` (a lower or equal value changes nothing), sending every milestone passed on
    /// the way, in rising order.
    void SetValue(Type type, int32_t value);

private:
    void Check(Type type, int32_t count) const;
    void Save() const;

    std::array<int32_t, 5> counts_{};
};

}  // namespace sdk::analytics
