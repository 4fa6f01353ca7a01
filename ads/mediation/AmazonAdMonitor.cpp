/*
 * Asks Amazon for a bid before a MAX ad load and attaches the answer to the ad unit as a local
 * extra parameter. Initialize starts the Amazon SDK with the app id from the manifest and sets the
 * flag that the interstitial and rewarded paths require; the banner path does not test it. Each
 * path looks up its slot, builds a request and awaits ExecuteAmazonAdRequest, which turns the
 * SDK's callbacks into one answer within a time limit. One object serves the three formats, so
 * they share the flag and the logger.
 */
#include "ads/mediation/AmazonAdMonitor.h"

#include <optional>

#include "ads/mediation/VendorTimeouts.h"
#include "ads/mediation/VendorWait.h"
#include "ads/vendors/Vendors.h"
#include "sdk/core/DeviceIdentity.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/QuorlVantleManifestConfiguration.h"
#include "sdk/logging/LogCategories.h"

namespace ads::max {

namespace {

constexpr std::string_view kSection = "applovin_amazon";
constexpr int kBannerWidth = 320;
constexpr int kBannerHeight = 50;
constexpr int kVideoWidth = 320;
constexpr int kVideoHeight = 480;

// Holds manifest key names, not their values. The views point to string literals, so copies of
// this struct stay valid.
struct PlatformKeys {
    std::string_view appId;
    std::string_view banner;
    std::string_view interstitial;
    std::string_view rewarded;
};

// None on a platform the service does not serve: every lookup then fails as a missing key.
std::optional<PlatformKeys> KeysOfPlatform() {
    const std::string_view platform = sdk::DeviceIdentity::PlatformName;
    if (platform == "android")
        return PlatformKeys{"s_android_app_id", "s_android_banner_ad_unit_id", "s_android_interstitial_ad_unit_id",
                            "s_android_rewarded_video_ad_unit_id"};
    if (platform == "ios")
        return PlatformKeys{"s_ios_app_id", "s_ios_banner_ad_unit_id", "s_ios_interstitial_ad_unit_id",
                            "s_ios_rewarded_video_ad_unit_id"};
    return std::nullopt;
}

// The member pointer picks which key to read, so callers need not know the platform: for the
// banner member on Android it reads "s_android_banner_ad_unit_id" in section "applovin_amazon". An
// absent entry gives no value, while an entry that is present but empty can come back as an empty
// string; callers log the first as a trace and the second as a warning.
std::optional<std::string> Lookup(std::string_view PlatformKeys::*key) {
    const std::optional<PlatformKeys> keys = KeysOfPlatform();
    if (!keys) return std::nullopt;
    std::optional<std::string> value;
    if (!sdk::QuorlVantleManifestConfiguration::TryGetString({kSection, (*keys).*key}, value)) return std::nullopt;
    return value;
}

}  // namespace

AmazonAdMonitor::AmazonAdMonitor() : logger_(sdk::LoggerFactory::Create(sdk::logging::categories::AmazonAdMonitor)) {}

eng::Task<void> AmazonAdMonitor::Initialize() {
    // A repeated call after success does nothing. After a missing or empty app id the flag stays
    // false, so a later call tries again.
    if (initialized_) return eng::Task<void>::FromResult();
    const std::optional<std::string> appId = Lookup(&PlatformKeys::appId);
    if (!appId) {
        logger_->LogTrace("Could not find Amazon App ID in manifest. Skipping initialization...");
    } else if (appId->empty()) {
        logger_->LogWarning("Amazon App ID is empty. Skipping initialization...");
    } else {
        vendors::IAmazonSdk& amazon = vendors::Amazon();
        amazon.Initialize(*appId);
#ifndef NDEBUG
        // Applies to builds without NDEBUG only; other builds leave both settings untouched.
        amazon.EnableLogging(true);
        amazon.EnableTesting(true);
#endif
        initialized_ = true;
        logger_->LogTrace("Initialized");
    }
    return eng::Task<void>::FromResult();
}

eng::Task<void> AmazonAdMonitor::BeforeBannerAdLoadAsync(const std::string& bannerAdIdArg) {
    // The parameter is a reference that may no longer be valid once the coroutine resumes after
    // the bid, and the id is needed again then, so the coroutine works on its own copy.
    const std::string bannerAdId = bannerAdIdArg;
    const std::optional<std::string> slot = Lookup(&PlatformKeys::banner);
    if (!slot) {
        logger_->LogTrace("Cannot find banner ad unit id in manifest. Skipping load...");
        co_return;
    }
    if (slot->empty()) {
        logger_->LogWarning("Amazon Banner Ad Unit ID is empty. Skipping load...");
        co_return;
    }
    logger_->LogTrace("Loading banner " + bannerAdId + "...");
    // Banners ask for a new bid at every load, with no first-load check as for the full-screen
    // formats. With neither error nor response, as after a time-out, no parameter is set and the
    // method simply ends.
    const AmazonMaxAdResponse answer = co_await ExecuteAmazonAdRequest(
        vendors::Amazon().CreateBannerAdRequest(kBannerWidth, kBannerHeight, *slot, vendors::AmazonNetwork::MAX),
        "banner", bannerAdId);
    vendors::IMaxSdk& max = vendors::Max();
    if (answer.AdError)
        max.SetBannerLocalExtraParameter(bannerAdId, "amazon_ad_error", answer.AdError);
    else if (answer.AdResponse)
        max.SetBannerLocalExtraParameter(bannerAdId, "amazon_ad_response", answer.AdResponse);
}

eng::Task<void> AmazonAdMonitor::BeforeInterstitialAdLoadAsync(const std::string& interstitialAdIdArg) {
    const std::string interstitialAdId = interstitialAdIdArg;
    // Only the first load of each unit asks for a bid: insert reports false for an id already in
    // the set. The flag is tested first, so a load before initialization does not use up that one
    // chance. The id is marked before the slot lookup, so a unit whose slot is missing or empty is
    // not tried again either.
    if (!initialized_ || !interstitialFirstLoadRequested_.insert(interstitialAdId).second) co_return;
    const std::optional<std::string> slot = Lookup(&PlatformKeys::interstitial);
    if (!slot) {
        logger_->LogTrace("Cannot find interstitial ad unit id in manifest. Skipping load...");
        co_return;
    }
    if (slot->empty()) {
        logger_->LogWarning("Amazon Interstitial Ad Unit ID is empty. Skipping load...");
        co_return;
    }
    logger_->LogTrace("Loading interstitial " + interstitialAdId + "...");
    const AmazonMaxAdResponse answer = co_await ExecuteAmazonAdRequest(
        vendors::Amazon().CreateVideoAdRequest(kVideoWidth, kVideoHeight, *slot, vendors::AmazonNetwork::MAX),
        "interstitial", interstitialAdId);
    vendors::IMaxSdk& max = vendors::Max();
    if (answer.AdError)
        max.SetInterstitialLocalExtraParameter(interstitialAdId, "amazon_ad_error", answer.AdError);
    else if (answer.AdResponse)
        max.SetInterstitialLocalExtraParameter(interstitialAdId, "amazon_ad_response", answer.AdResponse);
}

eng::Task<void> AmazonAdMonitor::BeforeRewardedAdLoadAsync(const std::string& rewardedVideoAdIdArg) {
    const std::string rewardedVideoAdId = rewardedVideoAdIdArg;
    // The same rule as for interstitials, with a set of its own, so the first loads of the two
    // formats are counted separately.
    if (!initialized_ || !rewardedVideoFirstLoadRequested_.insert(rewardedVideoAdId).second) co_return;
    const std::optional<std::string> slot = Lookup(&PlatformKeys::rewarded);
    if (!slot) {
        logger_->LogTrace("Cannot find rewarded video ad unit id in manifest. Skipping load...");
        co_return;
    }
    if (slot->empty()) {
        logger_->LogWarning("Amazon Rewarded Video Ad Unit ID is empty. Skipping load...");
        co_return;
    }
    logger_->LogTrace("Loading rewarded video " + rewardedVideoAdId + "...");
    const AmazonMaxAdResponse answer = co_await ExecuteAmazonAdRequest(
        vendors::Amazon().CreateVideoAdRequest(kVideoWidth, kVideoHeight, *slot, vendors::AmazonNetwork::MAX),
        "rewarded", rewardedVideoAdId);
    vendors::IMaxSdk& max = vendors::Max();
    if (answer.AdError)
        max.SetRewardedAdLocalExtraParameter(rewardedVideoAdId, "amazon_ad_error", answer.AdError);
    else if (answer.AdResponse)
        max.SetRewardedAdLocalExtraParameter(rewardedVideoAdId, "amazon_ad_response", answer.AdResponse);
}

eng::Task<AmazonAdMonitor::AmazonMaxAdResponse> AmazonAdMonitor::ExecuteAmazonAdRequest(
    std::shared_ptr<vendors::IAmazonAdRequest> adRequest, std::string format, std::string unit) {
    logger_->LogTrace("Executing AdRequest: " + adRequest->TypeName());
    // The record is shared with the handlers: an answer after the time-out lands in a record nobody reads.
    auto response = std::make_shared<AmazonMaxAdResponse>();
    // Bridges callbacks to a coroutine: the handlers hold copies of the completion, the record and
    // the logger rather than this monitor, so they do not depend on its lifetime.
    eng::TaskCompletionSource<bool> completion;
    std::shared_ptr<sdk::ILogger> logger = logger_;
    adRequest->OnFailure([completion, response, logger](std::shared_ptr<const vendors::AmazonAdError> error) mutable {
        // The first outcome wins; anything arriving after an answer or the time limit is dropped.
        if (completion.GetTask().IsCompleted()) return;
        logger->LogTrace("Ad load error: " + (error ? error->Message : std::string()));
        // The record must be filled before the completion is set, because the waiting coroutine
        // may read it as soon as it resumes.
        response->AdError = std::move(error);
        completion.TrySetResult(true);
    });
    adRequest->OnSuccess([completion, response, logger](std::shared_ptr<const vendors::AmazonAdResponse> bid) mutable {
        if (completion.GetTask().IsCompleted()) return;
        logger->LogTrace("Ad load succeed");
        response->AdResponse = std::move(bid);
        completion.TrySetResult(true);
    });
    // Both handlers are in place before the load starts, so even an immediate answer is caught.
    adRequest->LoadAd();
    BoundVendorWait(completion, VendorTimeouts::BidSeconds, false, std::move(format), std::move(unit), "bid");
    const bool answered = co_await completion.GetTask();
    // A false result means that no handler answered, and the empty record makes the callers set no
    // parameter.
    co_return answered ? *response : AmazonMaxAdResponse{};
}

// Each pointer refers to a member part but shares ownership of the whole monitor, so holding one
// format's face keeps the object alive. The monitor must already be owned by a shared_ptr, as
// CreateHeaderBiddingMonitor ensures; otherwise shared_from_this throws.
InterstitialAdMonitorPtr AmazonAdMonitor::AsInterstitial() { return {shared_from_this(), &interstitialPart_}; }
RewardedAdMonitorPtr AmazonAdMonitor::AsRewarded() { return {shared_from_this(), &rewardedPart_}; }
BannerAdMonitorPtr AmazonAdMonitor::AsBanner() { return {shared_from_this(), &bannerPart_}; }

std::shared_ptr<AmazonAdMonitor> CreateHeaderBiddingMonitor() { return std::make_shared<AmazonAdMonitor>(); }

}  // namespace ads::max
