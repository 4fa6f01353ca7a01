/*
 * Builds the JSON parameters of a tracked event and holds the live-ops environment name as a
 * service of the current world. The name is looked up when the data is read, so an event created
 * before a change reports the later value.
 */
#include "sdk/core/analytics/AnalyticsEvent.h"

#include "eng/World.h"
#include "sdk/core/Guid.h"

namespace sdk::analytics {

namespace {
struct EnvironmentState {
    std::optional<std::string> name;
};
}  // namespace

AnalyticsEvent::AnalyticsEvent(analytics::EventCategory category) : eventId_{Guid::NewGuid()}, category_(category) {}

std::string AnalyticsEvent::EventName() const { return UnderscoreCase(ClassName()); }

eng::Json AnalyticsEvent::GetData() const {
    eng::Json data = eng::Json::object();
    WriteProperties(data);
    if (ExtraParameters && ExtraParameters->is_object())
        for (const auto& [key, value] : ExtraParameters->items()) data[key] = value;
    // Written last, so it replaces a property or extra that uses the same key.
    if (auto env = ActiveLiveOpsEnvironment()) data["liveops_env"] = *env;
    return data;
}

void AnalyticsEvent::SetActiveLiveOpsEnvironment(std::optional<std::string> name) {
    eng::World::Current().Service<EnvironmentState>().name = std::move(name);
}

std::optional<std::string> AnalyticsEvent::ActiveLiveOpsEnvironment() {
    // Without a world GetData still works and only lacks the environment.
    if (!eng::World::HasCurrent()) return std::nullopt;
    return eng::World::Current().Service<EnvironmentState>().name;
}

}  // namespace sdk::analytics
