/*
 * Turns the life of an ad into analytics events, one AdAnalytics per ad format. Each step passes
 * through the helper, which keeps timers, click flags and one saved record per app under keys
 * built from the ad unit id, and the finished event goes to the external analytics. A load runs
 * from started to loaded or failed; a show runs from started through displayed and clicked to
 * hidden, where duration and click are reported together. The saved record is written at show
 * start and deleted at the end, so one still present at Initialize means the app ended during an
 * ad.
 */
#include "ads/mediation/AdAnalytics.h"

#include <cmath>
#include <exception>

#include "ads/mediation/GameClock.h"
#include "ads/mediation/MaxAdEvents.h"
#include "eng/core/Log.h"

namespace ads::max {

namespace {

// The load and duration timers share one timer store, so the prefix keeps them apart: unit u1 has
// "ad_load_u1" and "ad_duration_u1", which can run at the same time.
const std::string kLoadPrefix = "ad_load_";
const std::string kDurationPrefix = "ad_duration_";
const std::string kClickedPrefix = "ad_clicked_";

// The analytics never stop the ad flow: a failing step is logged and the ad goes on.
template <class F>
void Guarded(const char* step, F&& work) {
    // The work runs before Guarded returns, so callers may capture their arguments by reference. A
    // throw skips the rest of that work but not the statements after the Guarded call.
    try {
        work();
    } catch (const std::exception& e) {
        eng::Debug::LogError(std::string("Ad analytics ") + step + " failed: " + e.what());
    } catch (...) {
        eng::Debug::LogError(std::string("Ad analytics ") + step + " failed.");
    }
}

eng::Json NetworkEntry(const std::optional<vendors::MaxNetworkResponse>& response) {
    // A missing response still gives an entry with the same four keys, using the text "null"
    // rather than a JSON null, so readers find one shape and one value type for each key.
    if (!response)
        return eng::Json{{"name", "null"}, {"ad_load_state", "null"}, {"latency_ms", int64_t{0}}, {"error", ""}};
    return eng::Json{{"name", response->NetworkName.empty() ? std::string("null") : response->NetworkName},
                     {"ad_load_state", vendors::MaxAdLoadStateName(response->AdLoadState)},
                     {"latency_ms", response->LatencyMillis},
                     {"error", response->Error}};
}

// The measured load time is kept even without waterfall info; the other fields then stay at their
// defaults and the network list stays as constructed.
WaterfallDetails DetailsOf(std::chrono::milliseconds loadTime, const std::optional<vendors::MaxWaterfallInfo>& info) {
    WaterfallDetails details;
    details.LoadTimeMs = loadTime.count();
    if (!info) return details;
    details.WfName = info->Name;
    details.WfTest = info->TestName;
    details.WfLatencyMs = info->LatencyMillis;
    // Missing responses are added too, so the entries match the waterfall's responses in number
    // and order.
    for (const auto& response : info->NetworkResponses) details.Networks.push_back(NetworkEntry(response));
    return details;
}

}  // namespace

// ---- AnalyticsHelper ----

AnalyticsHelper::AnalyticsHelper() = default;
AnalyticsHelper::~AnalyticsHelper() = default;

void AnalyticsHelper::StartAdLoadTimer(const std::string& adUnitId) { timer_.StartTimer(kLoadPrefix + adUnitId); }

std::chrono::milliseconds AnalyticsHelper::GetAdLoadDuration(const std::string& adUnitId) const {
    // The timer is only read here, so the caller must clear it once the load is over.
    return timer_.GetElapsedTime(kLoadPrefix + adUnitId).value_or(std::chrono::milliseconds(0));
}

void AnalyticsHelper::ClearAdLoadDuration(const std::string& adUnitId) { timer_.StopTimer(kLoadPrefix + adUnitId); }

void AnalyticsHelper::StartAdDurationTimer(const std::string& adUnitId) {
    timer_.StartTimer(kDurationPrefix + adUnitId);
}

float AnalyticsHelper::GetAdDuration(const std::string& adUnitId) const {
    const auto elapsed = timer_.GetElapsedTime(kDurationPrefix + adUnitId);
    // Milliseconds become seconds with the fraction kept: 2500 ms gives 2.5.
    return elapsed ? static_cast<float>(elapsed->count()) / 1000.0f : 0.0f;
}

void AnalyticsHelper::ClearAdDuration(const std::string& adUnitId) { timer_.StopTimer(kDurationPrefix + adUnitId); }

void AnalyticsHelper::MarkAdAsClicked(const std::string& adUnitId) {
    AnalyticsData data;
    data.PlacementId = adUnitId;
    data.WasClicked = true;
    // The flag is session data, unlike the app-killed record, which is stored as persistent data
    // to be found by a later run.
    dataStore_.SetSession(kClickedPrefix + adUnitId, std::move(data));
}

bool AnalyticsHelper::GetWasAdClicked(const std::string& adUnitId) const {
    const auto data = dataStore_.TryGetSession(kClickedPrefix + adUnitId);
    return data && data->WasClicked;
}

void AnalyticsHelper::ClearAdClickedData(const std::string& adUnitId) {
    dataStore_.RemoveSession(kClickedPrefix + adUnitId);
}

void AnalyticsHelper::StoreAppKilledDuringAdData(sdk::AdType adType, const std::string& adUnitId) {
    AnalyticsData data;
    data.AdType = adType;
    data.PlacementId = adUnitId;
    data.WasClicked = false;
    data.Timestamp = AnalyticsData::NowUtc();
    dataStore_.SetPersistent(AppKilledKey, data);
}

void AnalyticsHelper::ClearAppKilledDuringAdData(const std::string& adUnitId) {
    const auto data = dataStore_.TryGetPersistent(AppKilledKey);
    // All formats share one key, so the unit is compared first: if the record now belongs to u2,
    // the end of u1 leaves it in place.
    if (data && data->PlacementId == adUnitId) dataStore_.RemovePersistent(AppKilledKey);
}

std::optional<AnalyticsData> AnalyticsHelper::GetAndClearAppKilledDuringAdData() {
    auto data = dataStore_.TryGetPersistent(AppKilledKey);
    dataStore_.RemovePersistent(AppKilledKey);
    return data;
}

// ---- AdAnalytics ----

AdAnalytics::AdAnalytics(std::shared_ptr<IExternalAnalytics> externalAnalytics, sdk::AdType adType)
    : externalAnalytics_(std::move(externalAnalytics)), helper_(std::make_unique<AnalyticsHelper>()), adType_(adType) {
    // Durations leave background time out from the first ad analytics on.
    GameClock::Init();
}

AdAnalytics::~AdAnalytics() = default;

void AdAnalytics::ReportAppKilledDuringAd() {
    Guarded("app killed report", [&] {
        // The record is removed before the event is sent, so a failure while sending loses that
        // report instead of repeating it at the next start.
        const auto record = helper_->GetAndClearAppKilledDuringAdData();
        if (!record) return;
        // The record's own format counts, whichever format reads it first.
        externalAnalytics_->TrackEvent(AppKilledDuringAdEvent(record->AdType, record->PlacementId, record->Timestamp));
    });
}

eng::Task<void> AdAnalytics::Initialize() {
    // The report comes before the wait, so the external analytics may get this event before its
    // own Initialize is called. The record must also be read before a new show replaces it.
    ReportAppKilledDuringAd();
    co_await externalAnalytics_->Initialize();
}

void AdAnalytics::RegisterAdLoadStarted(const std::string& adUnitId) {
    Guarded("load started", [&] {
        // The timer starts first, so the load is still measured if sending the event throws.
        helper_->StartAdLoadTimer(adUnitId);
        externalAnalytics_->TrackEvent(AdLoadStartedEvent(adType_, adUnitId));
    });
}

void AdAnalytics::RegisterAdLoaded(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo) {
    Guarded("load succeeded", [&] {
        // Read before clearing, as stopping the timer gives up the measured time. Clearing before
        // the event is sent means a failed send leaves no old timer behind for the unit.
        const auto loadTime = helper_->GetAdLoadDuration(adUnitId);
        helper_->ClearAdLoadDuration(adUnitId);
        externalAnalytics_->TrackEvent(
            AdLoadSucceededEvent(adType_, adUnitId, DetailsOf(loadTime, adInfo.WaterfallInfo)));
    });
}

void AdAnalytics::RegisterAdLoadFailed(const std::string& adUnitId, const vendors::MaxErrorInfo& errorInfo) {
    Guarded("load failed", [&] {
        const auto loadTime = helper_->GetAdLoadDuration(adUnitId);
        helper_->ClearAdLoadDuration(adUnitId);
        // Without waterfall details the error's own code and message are not reported either.
        const bool withWaterfall = errorInfo.WaterfallInfo.has_value();
        // For example, code 204 without waterfall info is reported as code 0 and message "null",
        // though the load time is still the measured one.
        externalAnalytics_->TrackEvent(AdLoadFailedEvent(
            adType_, adUnitId, DetailsOf(loadTime, errorInfo.WaterfallInfo), withWaterfall ? errorInfo.Code : 0,
            withWaterfall ? errorInfo.Message : std::string("null")));
    });
}

// Saved at show start rather than at display, so an app that ends between the two still leaves a
// record.
void AdAnalytics::RegisterAdShowStarted(const std::string& adUnitId) { StartTrackingAppKilledDuringAd(adUnitId); }

void AdAnalytics::StartTrackingAppKilledDuringAd(const std::string& adUnitId) {
    Guarded("show started", [&] { helper_->StoreAppKilledDuringAdData(adType_, adUnitId); });
}

// The duration counts from the display, not from the show request, so the time an ad takes to
// appear is left out.
void AdAnalytics::RegisterAdDisplayed(const std::string& adUnitId) { helper_->StartAdDurationTimer(adUnitId); }

// An ad that failed to display is no longer under way, so its record must go or the next start
// would report it as a killed ad.
void AdAnalytics::RegisterAdDisplayFailed(const std::string& adUnitId) { StopTrackingAppKilledDuringAd(adUnitId); }

void AdAnalytics::StopTrackingAppKilledDuringAd(const std::string& adUnitId) {
    Guarded("show ended", [&] { helper_->ClearAppKilledDuringAdData(adUnitId); });
}

void AdAnalytics::RegisterAdClicked(const std::string& adUnitId) { helper_->MarkAdAsClicked(adUnitId); }

void AdAnalytics::RegisterAdHidden(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo) {
    // The two steps are guarded separately, so a failure in the duration report does not keep the
    // saved record from being deleted.
    RegisterAdDuration(adUnitId, adInfo.NetworkName);
    StopTrackingAppKilledDuringAd(adUnitId);
}

void AdAnalytics::RegisterAdDuration(const std::string& adUnitId, const std::string& networkName) {
    Guarded("duration", [&] {
        // Both values are read before either is cleared, and both are cleared before sending, so
        // the next show of the same unit does not inherit this show's click. A unit hidden without
        // having been displayed reports 0 seconds.
        const float duration = helper_->GetAdDuration(adUnitId);
        const bool clicked = helper_->GetWasAdClicked(adUnitId);
        helper_->ClearAdDuration(adUnitId);
        helper_->ClearAdClickedData(adUnitId);
        externalAnalytics_->TrackEvent(AdDurationEvent(adType_, adUnitId, duration, clicked, networkName));
    });
}

std::string AdAnalytics::MakeFullScreenAdCustomData(const std::string& adUnitId, const std::string& placementName) {
    return externalAnalytics_->GetCustomFullScreenAdDataFor(adUnitId, placementName);
}

std::string AdAnalytics::MakeBannerAdCustomData(const std::string& adUnitId, const std::string& placementName) {
    return externalAnalytics_->GetCustomBannerDataFor(adUnitId, placementName);
}

eng::EventToken AdAnalytics::AddCustomBannerDataInvalidated(std::function<void()> handler) {
    // The token is the external analytics' own, so it must be given back through
    // RemoveCustomBannerDataInvalidated to end the subscription.
    return externalAnalytics_->AddCustomBannerDataInvalidated(std::move(handler));
}

void AdAnalytics::RemoveCustomBannerDataInvalidated(eng::EventToken token) {
    externalAnalytics_->RemoveCustomBannerDataInvalidated(token);
}

// ---- ApplovinMaxAdRevenue ----

sdk::AdRevenueData ApplovinMaxAdRevenue::CreateAdRevenueData(const vendors::MaxAdInfo& adInfo) {
    sdk::AdRevenueData revenue;
    revenue.AdPlatform = "AppLovin";
    revenue.Currency = "USD";
    revenue.AdUnitId = adInfo.AdUnitIdentifier;
    revenue.NetworkName = adInfo.NetworkName;
    revenue.AdPlacamentName = adInfo.Placement;
    // The service reports -1 when it could not tell the revenue.
    if (std::abs(adInfo.Revenue + 1.0) <= 1e-4) {
        // The comparison allows a rounding error of 0.0001: -1.00005 counts as unknown and becomes
        // 0 with precision "error", while 0 or 0.02 goes to the other branch and keeps the
        // precision the service gave.
        revenue.Revenue = 0;
        revenue.Precision = "error";
    } else {
        revenue.Revenue = adInfo.Revenue;
        revenue.Precision = adInfo.RevenuePrecision;
    }
    return revenue;
}

}  // namespace ads::max
