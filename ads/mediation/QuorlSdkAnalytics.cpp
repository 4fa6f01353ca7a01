/*
 * Connects the mediation providers to the SDK's analytics, identifiers and configuration.
 * Initialize waits for the bridge's pre-initialization phase, then subscribes to two configuration
 * sources, whose changes are both relayed through one banner-data event. Tracking, user id and
 * custom data calls do not check for initialization and go straight to the SDK.
 */
#include "ads/mediation/QuorlSdkAnalytics.h"

#include <memory>

#include "ads/mediation/AdCustomData.h"
#include "eng/World.h"
#include "sdk/bridge/QuorlVantle.h"
#include "sdk/core/Identifiers.h"
#include "sdk/core/analytics/AnalyticsEventTracker.h"
#include "sdk/variables/Config.h"

namespace ads::max {

namespace {

/// A tracked copy of an event: the tracker keeps what it is given, and the providers hand events by reference.
class TrackedCopy final : public sdk::analytics::AnalyticsEvent {
public:
    // Name, category and data are read here, so the source event may be gone by the time the
    // tracker uses the copy.
    explicit TrackedCopy(const sdk::analytics::AnalyticsEvent& source)
        : AnalyticsEvent(source.Category()), name_(source.EventName()), data_(source.GetData()) {}
    std::string EventName() const override { return name_; }

protected:
    // The view points into name_, so it is valid only while this object lives.
    std::string_view ClassName() const override { return name_; }
    void WriteProperties(eng::Json& data) const override { data = data_; }

private:
    std::string name_;
    eng::Json data_;
};

}  // namespace

QuorlSdkAnalytics::~QuorlSdkAnalytics() {
    // The tokens are set only by Follow, so before initialization there is nothing to remove;
    // without a current world the configuration is not touched.
    if (!initialized_ || !eng::World::HasCurrent()) return;
    Orbane::Config::VERDEX_ID().Unsubscribe(verdexToken_);
    Orbane::Config::SegmentationIdentifiers().IdentifiersChanged.Remove(segmentsToken_);
}

eng::EventToken QuorlSdkAnalytics::AddCustomBannerDataInvalidated(std::function<void()> handler) {
    return customBannerDataInvalidated_.Add(std::move(handler));
}

void QuorlSdkAnalytics::RemoveCustomBannerDataInvalidated(eng::EventToken token) {
    customBannerDataInvalidated_.Remove(token);
}

std::string QuorlSdkAnalytics::UserId() const { return sdk::Identifiers::QuorlGamesId(); }

eng::Task<void> QuorlSdkAnalytics::Initialize() {
    if (initialized_) return eng::Task<void>::FromResult();
    // The formats initialise one after another; a second call while the first waits shares its wait.
    if (!initializing_) {
        initializing_ = true;
        initializeTask_ = RunInitialize(this);
    }
    return initializeTask_;
}

eng::Task<void> QuorlSdkAnalytics::RunInitialize(QuorlSdkAnalytics* self) {
    sdk::QuorlBridge& bridge = sdk::QuorlVantle::Bridge();
    if (!bridge.IsPreInitializationCompleted()) {
        eng::TaskCompletionSource<> completed;
        // The handler needs its own token to unsubscribe, but the token exists only once Add
        // returns; the shared slot is filled afterwards and read when the handler runs.
        auto token = std::make_shared<eng::EventToken>();
        *token = bridge.AddPreInitializationCompleted([completed, token]() mutable {
            sdk::QuorlVantle::Bridge().RemovePreInitializationCompleted(*token);
            completed.TrySetResult();
        });
        co_await completed.GetTask();
    }
    // Subscribing comes before the flag, because the destructor takes initialized_ to mean that
    // both tokens are valid.
    self->Follow();
    self->initialized_ = true;
}

void QuorlSdkAnalytics::Follow() {
    // Both handlers capture this, so they must be removed before the object goes away, which the
    // destructor does.
    verdexToken_ = Orbane::Config::VERDEX_ID().ValueChanged.Add(
        [this](const std::optional<std::string>&) { customBannerDataInvalidated_.Invoke(); });
    segmentsToken_ = Orbane::Config::SegmentationIdentifiers().IdentifiersChanged.Add(
        [this] { customBannerDataInvalidated_.Invoke(); });
}

void QuorlSdkAnalytics::TrackEvent(const sdk::analytics::AnalyticsEvent& analyticsEvent) {
    sdk::analytics::AnalyticsEventTracker::TrackEvent(std::make_shared<TrackedCopy>(analyticsEvent));
}

std::string QuorlSdkAnalytics::GetCustomFullScreenAdDataFor(const std::string& adUnitId,
                                                            const std::string& placementName) {
    // The JSON text is built anew on each call, so a caller that needs current data must ask
    // again.
    return AdCustomData::Make(adUnitId, placementName).ToJson().dump();
}

std::string QuorlSdkAnalytics::GetCustomBannerDataFor(const std::string& adUnitId, const std::string& placementName) {
    return BannerCustomData::Make(adUnitId, placementName).ToJson().dump();
}

}  // namespace ads::max
