/*
 * Turns the game's analytics calls into event objects and passes them to AnalyticsEventTracker.
 * Level calls also use the shared AnalyticsRecord: LevelStarted stores the level there, and the
 * failed and completed calls take their number from it, so a start belongs before them. User
 * properties and the ads analytics live in a service of the current world. Ads tracking starts at
 * once if the bridge is ready, otherwise on the initialized event.
 */
#include "sdk/core/Analytics.h"

#include <memory>

#include "eng/World.h"
#include "sdk/bridge/QuorlVantle.h"
#include "sdk/config/Config.h"
#include "sdk/core/Events.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/analytics/AnalyticsEventTracker.h"
#include "sdk/core/analytics/AnalyticsRecord.h"
#include "sdk/core/analytics/AttributionEventCounter.h"
#include "sdk/core/analytics/DesignEvent.h"
#include "sdk/core/analytics/GameplayClock.h"
#include "sdk/core/analytics/LevelCompleted.h"
#include "sdk/core/analytics/LevelFailed.h"
#include "sdk/core/analytics/LevelStarted.h"
#include "sdk/core/analytics/RewardedAdSuggested.h"
#include "sdk/logging/LogCategories.h"

namespace sdk {

namespace {

struct AnalyticsState {
    std::map<std::string, std::string> userProperties;
    analytics::AdsAnalytics ads;
};

// Looked up on each call instead of cached, so the state follows whichever world is current.
AnalyticsState& State() { return eng::World::Current().Service<AnalyticsState>(); }

template <class E>
analytics::EventId Track(std::shared_ptr<E> event, std::optional<eng::Json> extraParameters) {
    // Set before the move below, which leaves event empty. It replaces the field even when no
    // extras were given.
    event->ExtraParameters = std::move(extraParameters);
    return analytics::AnalyticsEventTracker::TrackEvent(std::move(event));
}

// The play clock of the level history: seconds played over every run.
double GameplaySeconds() { return static_cast<double>(analytics::GameplayClock::Current().GetTotalGameplaySeconds()); }

}  // namespace

analytics::EventId Analytics::DesignEvent(const std::string& eventName, const DesignDimensions& designDimensions,
                                          std::optional<eng::Json> extraParameters) {
    return Track(std::make_shared<analytics::DesignEvent>(eventName, &designDimensions), std::move(extraParameters));
}

// A literal nullptr picks this overload and the event gets no dimensions; the other one passes the
// address of the caller's object.
analytics::EventId Analytics::DesignEvent(const std::string& eventName, std::nullptr_t,
                                          std::optional<eng::Json> extraParameters) {
    return Track(std::make_shared<analytics::DesignEvent>(eventName, nullptr), std::move(extraParameters));
}

void Analytics::LevelStarted(int32_t levelId, std::optional<eng::Json> extraParameters) {
    analytics::AnalyticsRecord& record = analytics::AnalyticsRecord::Current();
    // The record is updated and saved before the event is tracked, so the tracker already runs
    // against the new level.
    record.StartLevel(levelId, GameplaySeconds());
    record.Save();
    Track(std::make_shared<analytics::LevelStarted>(levelId), std::move(extraParameters));
}

void Analytics::LevelFailed(const std::string& reason, std::optional<float> percentCompleted,
                            std::optional<eng::Json> extraParameters) {
    // An out-of-range share, such as 50 meant as a percentage, is only logged; the event still
    // carries it unchanged.
    if (percentCompleted && (*percentCompleted < 0 || *percentCompleted > 1))
        LoggerFactory::Create(sdk::logging::categories::Analytics)
            ->LogWarning("percentCompleted value is out of range (0-1). Please correct this value.");
    // With no current level the event reports 0. The record isn't altered here.
    const int32_t level = analytics::AnalyticsRecord::Current().CurrentLevelId().value_or(0);
    Track(std::make_shared<analytics::LevelFailed>(level, reason, percentCompleted), std::move(extraParameters));
}

void Analytics::LevelCompleted(std::optional<eng::Json> extraParameters) {
    analytics::AnalyticsRecord& record = analytics::AnalyticsRecord::Current();
    // Read before the level is completed, because both the event and the counter below need its
    // number.
    const int32_t level = record.CurrentLevelId().value_or(0);
    record.CompleteCurrentLevel();
    record.Save();
    Track(std::make_shared<analytics::LevelCompleted>(level), std::move(extraParameters));
    // Passes the level number itself, not a step: completing level 7 sets 7.
    analytics::AttributionEventCounter::Current().SetValue(analytics::AttributionEventCounter::Type::LevelAchieved,
                                                           level);
}

void Analytics::RewardedAdSuggested(const std::string& placementName, std::optional<eng::Json> extraParameters) {
    Ads().RewardedAdSuggested(placementName, std::move(extraParameters));
}

std::optional<int32_t> Analytics::CurrentLevelId() { return analytics::AnalyticsRecord::Current().CurrentLevelId(); }

// Returns a copy, so edits to it don't reach the stored properties.
std::map<std::string, std::string> Analytics::GetUserProperties() { return State().userProperties; }

void Analytics::SetUserProperty(const std::string& key, const std::string& value) {
    State().userProperties[key] = value;
}

std::optional<std::string> Analytics::GetCurrentImpressionIdFor(const std::string&) { return std::nullopt; }

analytics::AdsAnalytics& Analytics::Ads() { return State().ads; }

int32_t Analytics::RewardedAdsWatched() { return Ads().RewardedAdsWatched(); }
int32_t Analytics::InterstitialAdsWatched() { return Ads().InterstitialAdsWatched(); }

void Analytics::InitializeAdsTracking(IAdverts& adverts) {
    // Holds adverts by reference, so it must outlive the wait for initialization. The
    // configuration is looked up when this runs, not when it is created.
    const auto start = [&adverts] { Ads().Initialize(adverts, configuration::Config::ServiceOrDefaults()); };
    if (QuorlVantle::Bridge().IsInitialized()) {
        start();
        return;
    }
    // Add returns the token only after the handler exists, so the handler shares a holder that is
    // filled in afterwards.
    auto token = std::make_shared<eng::EventToken>();
    *token = Events::onInitialized().Add([start, token] {
        // Unsubscribes first, so a later initialized event doesn't start tracking again.
        Events::onInitialized().Remove(*token);
        start();
    });
}

}  // namespace sdk
