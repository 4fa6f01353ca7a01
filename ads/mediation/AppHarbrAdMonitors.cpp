/*
 * Ties each ad load to a verdict of the ad-quality service. Initialize waits for the shared
 * service start and then subscribes to its events. BeforeLoad puts an open verdict into
 * analyzedAds_ under the unit id, the service's events settle it, and ValidateLoad waits for it,
 * so BeforeLoad has to come first. ValidateCanShow asks the service directly instead of using the
 * stored verdict. While monitoring is off, both validations let the ad through.
 */
#include "ads/mediation/AppHarbrAdMonitors.h"

#include "ads/mediation/AppHarbrAdBlockedEvent.h"
#include "ads/mediation/AppHarbrInitializer.h"
#include "ads/mediation/VendorTimeouts.h"
#include "ads/mediation/VendorWait.h"
#include "ads/vendors/Vendors.h"
#include "sdk/config/Config.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/analytics/AnalyticsEventTracker.h"
#include "sdk/logging/LogCategories.h"

namespace ads::max {

namespace {

using Format = AppHarbrMonitorCore::Format;

std::string_view Category(Format format) {
    switch (format) {
        case Format::Interstitial:
            return sdk::logging::categories::AppHarbrInterstitialAdMonitor;
        case Format::Rewarded:
            return sdk::logging::categories::AppHarbrRewardedAdMonitor;
        case Format::Banner:
            // Banner leaves the switch and is answered by the last return, so the function returns
            // a value on every path.
            break;
    }
    return sdk::logging::categories::AppHarbrBannerAdMonitor;
}

// The ad type the analytics event names.
const char* AdTypeName(Format format) {
    switch (format) {
        case Format::Interstitial:
            return "Interstitial";
        case Format::Rewarded:
            return "Rewarded";
        case Format::Banner:
            break;
    }
    return "Banner";
}

// The format as the trace names it.
const char* TraceFormat(Format format) {
    switch (format) {
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
        case Format::Banner:
            break;
    }
    return "banner";
}

}  // namespace

AppHarbrMonitorCore::AppHarbrMonitorCore(Format format)
    : format_(format), logger_(sdk::LoggerFactory::Create(Category(format))) {}

AppHarbrMonitorCore::~AppHarbrMonitorCore() = default;

eng::Task<void> AppHarbrMonitorCore::Initialize() {
    configHandle_ = sdk::configuration::Config::ServiceOrDefaults().GetHandle<AppHarbrSdkConfig>();
    // The flags are read live: a patched record applies to the next load.
    std::weak_ptr<sdk::configuration::IConfigHandle<AppHarbrSdkConfig>> handle = configHandle_;
    // The callback holds the handle weakly, since a shared pointer would let the handle own itself
    // through its own callback and never be freed.
    configHandle_->AddUpdateAvailable([handle] {
        if (auto h = handle.lock()) h->UpdateConfig();
    });
    // An attempt that has already ended is not repeated here, even if it failed; CanMonitor then
    // stays false and no handlers are added.
    if (!AppHarbrInitializer::Initialized()) co_await AppHarbrInitializer::Initialize(TraceFormat(format_));
    if (!CanMonitor()) co_return;
    vendors::IAppHarbrSdk& vendor = vendors::AppHarbr();
    // The handlers capture a raw `this`, and the vendor's events can outlive this object. Once
    // alive_ is destroyed with it, lock() gives null and the handlers do nothing.
    std::weak_ptr<int> alive = alive_;
    vendor.AdAnalyzed.Add([this, alive](const vendors::AppHarbrIncident& incident) {
        if (alive.lock()) OnAdAnalyzed(incident);
    });
    vendor.AdBlocked.Add([this, alive](const vendors::AppHarbrIncident& incident) {
        if (alive.lock()) OnAdBlocked(incident);
    });
}

bool AppHarbrMonitorCore::CanMonitor() const {
    // The handle is null until Initialize has run, so a load before that is simply not monitored.
    if (!AppHarbrInitializer::InitializedSuccessfully() || !configHandle_) return false;
    const AppHarbrSdkConfig& record = *configHandle_->Config();
    switch (format_) {
        case Format::Interstitial:
            return record.MonitorInterstitialAds;
        case Format::Rewarded:
            return record.MonitorRewardedAds;
        case Format::Banner:
            break;
    }
    return record.MonitorBannerAds;
}

void AppHarbrMonitorCore::BeforeLoad(const std::string& adUnitId, std::string_view bannerPosition) {
    if (!CanMonitor()) return;
    try {
        // An entry means the unit is already watched. Interstitial and rewarded entries stay for
        // this object's life, so they are watched once; a banner's entry is erased by Consumed,
        // and its next load watches again.
        if (!analyzedAds_.contains(adUnitId)) {
            vendors::IAppHarbrSdk& vendor = vendors::AppHarbr();
            switch (format_) {
                case Format::Interstitial:
                    vendor.WatchInterstitial(adUnitId);
                    break;
                case Format::Rewarded:
                    vendor.WatchRewarded(adUnitId);
                    break;
                case Format::Banner:
                    vendor.WatchBanner(adUnitId, std::string(bannerPosition));
                    break;
            }
        }
    } catch (...) {
        logger_->LogError(std::string("Exception trying to Watch") + AdTypeName(format_) + ".",
                          std::current_exception());
    }
    // A failed watch still waits for a verdict, bounded like any other.
    analyzedAds_.insert_or_assign(adUnitId, eng::TaskCompletionSource<bool>());
}

eng::Task<bool> AppHarbrMonitorCore::ValidateLoad(const std::string& adUnitIdArg) {
    const std::string adUnitId = adUnitIdArg;
    if (!CanMonitor()) co_return true;
    auto it = analyzedAds_.find(adUnitId);
    // No entry means BeforeLoad did not prepare this unit, so there is no verdict to wait for.
    if (it == analyzedAds_.end()) co_return true;
    // The copy shares its result with the map's entry but does not depend on it: during the wait,
    // Consumed may erase the entry or another BeforeLoad may replace it.
    const eng::TaskCompletionSource<bool> verdict = it->second;
    // A verdict that arrived during the load is returned at once. Otherwise the time limit starts
    // here, not at BeforeLoad, and settles the verdict as true when it runs out.
    if (!verdict.GetTask().IsCompleted())
        BoundVendorWait(verdict, VendorTimeouts::AdQualityVerdictSeconds, true, TraceFormat(format_), adUnitId,
                        "adQualityVerdict");
    co_return co_await verdict.GetTask();
}

bool AppHarbrMonitorCore::ValidateCanShow(const std::string& adUnitId) {
    if (!CanMonitor()) return true;
    vendors::IAppHarbrSdk& vendor = vendors::AppHarbr();
    // The current state is asked for because an ad may be blocked after its load was validated.
    const vendors::AppHarbrAdState state =
        format_ == Format::Rewarded ? vendor.GetRewardedAdState(adUnitId) : vendor.GetInterstitialAdState(adUnitId);
    if (state != vendors::AppHarbrAdState::Blocked) return true;
    // Each refused show sends its own event, in addition to the one OnAdBlocked sends.
    ReportBlocked(adUnitId);
    return false;
}

void AppHarbrMonitorCore::Consumed(const std::string& adUnitId) {
    vendors::AppHarbr().UnwatchBanner(adUnitId);
    // A ValidateLoad still waiting keeps its own copy of the verdict, so erasing the entry does
    // not disturb it.
    analyzedAds_.erase(adUnitId);
}

void AppHarbrMonitorCore::OnAdAnalyzed(const vendors::AppHarbrIncident& incident) {
    // The vendor's events are shared by the three monitors; finding the unit in this map is what
    // tells this monitor that the incident is its own.
    auto it = analyzedAds_.find(incident.AdUnitId);
    if (it != analyzedAds_.end()) it->second.TrySetResult(true);
}

void AppHarbrMonitorCore::OnAdBlocked(const vendors::AppHarbrIncident& incident) {
    auto it = analyzedAds_.find(incident.AdUnitId);
    if (it == analyzedAds_.end()) return;
    // The first result stands: if the time limit already settled the verdict as true, this changes
    // nothing, but the block is still reported below.
    it->second.TrySetResult(false);
    ReportBlocked(incident.AdUnitId);
}

void AppHarbrMonitorCore::ReportBlocked(const std::string& adUnitId) const {
    sdk::analytics::AnalyticsEventTracker::TrackEvent(
        std::make_shared<AppHarbrAdBlockedEvent>(adUnitId, AdTypeName(format_)));
}

eng::Task<void> AppHarbrInterstitialAdMonitor::BeforeAdLoadAsync(const std::string& adUnitId) {
    core_.BeforeLoad(adUnitId, {});
    return eng::Task<void>::FromResult();
}

eng::Task<void> AppHarbrRewardedAdMonitor::BeforeAdLoadAsync(const std::string& adUnitId) {
    core_.BeforeLoad(adUnitId, {});
    return eng::Task<void>::FromResult();
}

eng::Task<void> AppHarbrBannerAdMonitor::BeforeAdLoadAsync(const std::string& adUnitId,
                                                           const sdk::IReadOnlyBannerStyle& style) {
    // Any position other than Top is passed on as "BottomCenter".
    core_.BeforeLoad(adUnitId, style.Position() == sdk::BannerPosition::Top ? "TopCenter" : "BottomCenter");
    return eng::Task<void>::FromResult();
}

AppHarbrMonitors CreateAppHarbrMonitors() {
    return {std::make_shared<AppHarbrInterstitialAdMonitor>(), std::make_shared<AppHarbrRewardedAdMonitor>(),
            std::make_shared<AppHarbrBannerAdMonitor>()};
}

}  // namespace ads::max
