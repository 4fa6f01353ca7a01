#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "ads/monitors/AdMonitors.h"
#include "ads/vendors/AmazonSdk.h"
#include "eng/task/Task.h"
#include "sdk/core/ILogger.h"

namespace ads::max {

/// Header bidding before the mediation loads: a bid of the matching size is asked for and handed to the
/// mediation service as a local extra parameter of the unit about to load. One object serves the three formats
/// (`AsInterstitial`, `AsRewarded`, `AsBanner` share its ownership). A bid that does not come in time is dropped
/// and the load goes on without one.
class AmazonAdMonitor final : public std::enable_shared_from_this<AmazonAdMonitor> {
public:
    /// How a bid request ended: exactly one is set, or neither when no answer came in time.
    struct AmazonMaxAdResponse {
        std::shared_ptr<const vendors::AmazonAdError> AdError;
        std::shared_ptr<const vendors::AmazonAdResponse> AdResponse;
    };

    AmazonAdMonitor();

    /// Starts the header-bidding service once its application id is found (a skipped start is tried again).
    eng::Task<void> Initialize();
    /// Every banner load gets a fresh bid.
    eng::Task<void> BeforeBannerAdLoadAsync(const std::string& bannerAdId);
    /// Only the first load of each unit bids, and only once the service started.
    eng::Task<void> BeforeInterstitialAdLoadAsync(const std::string& interstitialAdId);
    eng::Task<void> BeforeRewardedAdLoadAsync(const std::string& rewardedVideoAdId);
    /// Runs one request to its end; `format` and `unit` name it in the trace of a bid that never answers.
    eng::Task<AmazonMaxAdResponse> ExecuteAmazonAdRequest(std::shared_ptr<vendors::IAmazonAdRequest> adRequest,
                                                          std::string format = {}, std::string unit = {});

    InterstitialAdMonitorPtr AsInterstitial();
    RewardedAdMonitorPtr AsRewarded();
    BannerAdMonitorPtr AsBanner();

private:
    struct InterstitialPart final : IInterstitialAdMonitor {
        explicit InterstitialPart(AmazonAdMonitor& owner) : outer(owner) {}
        eng::Task<void> Initialize() override { return outer.Initialize(); }
        eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId) override {
            return outer.BeforeInterstitialAdLoadAsync(adUnitId);
        }
        AmazonAdMonitor& outer;
    };
    struct RewardedPart final : IRewardedAdMonitor {
        explicit RewardedPart(AmazonAdMonitor& owner) : outer(owner) {}
        eng::Task<void> Initialize() override { return outer.Initialize(); }
        eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId) override {
            return outer.BeforeRewardedAdLoadAsync(adUnitId);
        }
        AmazonAdMonitor& outer;
    };
    struct BannerPart final : IBannerAdMonitor {
        explicit BannerPart(AmazonAdMonitor& owner) : outer(owner) {}
        eng::Task<void> Initialize() override { return outer.Initialize(); }
        eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId, const sdk::IReadOnlyBannerStyle&) override {
            return outer.BeforeBannerAdLoadAsync(adUnitId);
        }
        AmazonAdMonitor& outer;
    };

    std::set<std::string> interstitialFirstLoadRequested_;
    std::set<std::string> rewardedVideoFirstLoadRequested_;
    bool initialized_ = false;
    std::shared_ptr<sdk::ILogger> logger_;
    InterstitialPart interstitialPart_{*this};
    RewardedPart rewardedPart_{*this};
    BannerPart bannerPart_{*this};
};

/// The one header-bidding monitor of the mediation providers.
std::shared_ptr<AmazonAdMonitor> CreateHeaderBiddingMonitor();

}  // namespace ads::max
