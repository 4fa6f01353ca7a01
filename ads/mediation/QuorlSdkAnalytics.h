#pragma once

#include <string>

#include "ads/mediation/AdAnalytics.h"
#include "eng/core/Event.h"

namespace ads::max {

/// The providers' way into the SDK's analytics: events go to the SDK's tracker, the custom data is read from the
/// SDK's sources, and a change of the testing id or segments invalidates every banner's custom data.
class QuorlSdkAnalytics final : public IExternalAnalytics {
public:
    QuorlSdkAnalytics() = default;
    ~QuorlSdkAnalytics() override;

    eng::EventToken AddCustomBannerDataInvalidated(std::function<void()> handler) override;
    void RemoveCustomBannerDataInvalidated(eng::EventToken token) override;
    std::string UserId() const override;
    /// Waits for the SDK's first start-up phase, then follows the testing id and segments. Once; later calls
    /// return at once.
    eng::Task<void> Initialize() override;
    void TrackEvent(const sdk::analytics::AnalyticsEvent& analyticsEvent) override;
    std::string GetCustomFullScreenAdDataFor(const std::string& adUnitId, const std::string& placementName) override;
    std::string GetCustomBannerDataFor(const std::string& adUnitId, const std::string& placementName) override;

    bool Initialized() const { return initialized_; }

private:
    static eng::Task<void> RunInitialize(QuorlSdkAnalytics* self);
    void Follow();

    eng::Event<QuorlSdkAnalytics> customBannerDataInvalidated_;
    bool initialized_ = false;
    bool initializing_ = false;
    eng::Task<void> initializeTask_;
    eng::EventToken verdexToken_;
    eng::EventToken segmentsToken_;
};

}  // namespace ads::max
