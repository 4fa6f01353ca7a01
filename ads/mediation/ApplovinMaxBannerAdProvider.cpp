/*
 * Serves banner ads through the vendor's SDK, keeping one record per ad unit in createdBanners_. A
 * load creates the vendor banner and its record, waits for the unit's loaded or failed callback,
 * lets the monitors validate the result and raises the matching event; a failure removes banner
 * and record again. Showing, hiding, styling and measuring need a record: for other units they do
 * nothing or give an empty result. InitializeAsync has to come first, since the vendor callbacks
 * it connects are what wakes a waiting load.
 */
#include "ads/mediation/ApplovinMaxBannerAdProvider.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "ads/mediation/VendorTimeouts.h"
#include "ads/mediation/VendorWait.h"
#include "ads/monitors/EventSafeInvoker.h"
#include "ads/vendors/Vendors.h"
#include "eng/app/Application.h"

namespace ads::max {

namespace {

vendors::MaxBannerPosition ToMaxPosition(sdk::BannerPosition position) {
    return position == sdk::BannerPosition::Top ? vendors::MaxBannerPosition::TopCenter
                                                : vendors::MaxBannerPosition::BottomCenter;
}

// Halves go to the even neighbour (the default rounding mode), so a size of n.5 pixels does not grow.
int32_t RoundPixels(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

// The logger is copied into logger_ and then moved into the monitors. This relies on the header
// declaring logger_ before bannerAdMonitor_, because members are initialised in declaration order;
// swapped, logger_ would copy an emptied pointer.
ApplovinMaxBannerAdProvider::ApplovinMaxBannerAdProvider(std::shared_ptr<sdk::ILogger> logger,
                                                         std::shared_ptr<IMaxInitializer> maxInitializer,
                                                         std::shared_ptr<AdAnalytics> analyticsController,
                                                         std::vector<BannerAdMonitorPtr> adMonitors)
    : analyticsController_(std::move(analyticsController)),
      logger_(logger),
      maxInitializer_(std::move(maxInitializer)),
      bannerAdMonitor_(std::move(adMonitors), std::move(logger)) {}

ApplovinMaxBannerAdProvider::~ApplovinMaxBannerAdProvider() = default;

eng::EventToken ApplovinMaxBannerAdProvider::AddAdLoaded(sdk::AdInfoHandler handler) {
    return adLoaded_.Add(std::move(handler));
}
void ApplovinMaxBannerAdProvider::RemoveAdLoaded(eng::EventToken token) { adLoaded_.Remove(token); }
eng::EventToken ApplovinMaxBannerAdProvider::AddAdLoadFailed(sdk::AdInfoHandler handler) {
    return adLoadFailed_.Add(std::move(handler));
}
void ApplovinMaxBannerAdProvider::RemoveAdLoadFailed(eng::EventToken token) { adLoadFailed_.Remove(token); }
eng::EventToken ApplovinMaxBannerAdProvider::AddAdClicked(sdk::AdInfoHandler handler) {
    return adClicked_.Add(std::move(handler));
}
void ApplovinMaxBannerAdProvider::RemoveAdClicked(eng::EventToken token) { adClicked_.Remove(token); }
// Drops the handler and returns a default token; removing a token is likewise a no-op.
eng::EventToken ApplovinMaxBannerAdProvider::AddAdRevenuePaid(sdk::AdRevenueHandler) { return {}; }
void ApplovinMaxBannerAdProvider::RemoveAdRevenuePaid(eng::EventToken) {}

eng::Task<void> ApplovinMaxBannerAdProvider::InitializeAsync() {
    vendors::IMaxSdk& max = vendors::Max();
    std::weak_ptr<int> alive = alive_;
    max.Banner.Clicked.Add([this, alive](const std::string& adUnitId, const vendors::MaxAdInfo& adInfo) {
        if (alive.lock()) OnAdClickedEvent(adUnitId, adInfo);
    });
    max.Banner.LoadFailed.Add([this, alive](const std::string& adUnitId, const vendors::MaxErrorInfo& errorInfo) {
        if (alive.lock()) OnAdLoadFailedEvent(adUnitId, errorInfo);
    });
    max.Banner.Loaded.Add([this, alive](const std::string& adUnitId, const vendors::MaxAdInfo& adInfo) {
        if (alive.lock()) OnAdLoadedEvent(adUnitId, adInfo);
    });
    analyticsController_->AddCustomBannerDataInvalidated([this, alive] {
        if (alive.lock()) UpdateAllCustomBannerData();
    });
    // The subscriptions above come before this first wait, so callbacks raised while the services
    // start are heard.
    co_await bannerAdMonitor_.Initialize();
    co_await analyticsController_->Initialize();
    co_await maxInitializer_->Initialize();
}

// True as soon as the banner is created, even while its load is still waiting for the vendor's
// answer.
bool ApplovinMaxBannerAdProvider::CanShowAd(const std::string& adUnitId) { return createdBanners_.contains(adUnitId); }

void ApplovinMaxBannerAdProvider::ShowAd(const std::string& adUnitId) {
    auto it = createdBanners_.find(adUnitId);
    if (it == createdBanners_.end()) return;
    it->second.IsShown = true;
    vendors::Max().ShowBanner(adUnitId);
}

void ApplovinMaxBannerAdProvider::HideAd(const std::string& adUnitId) {
    auto it = createdBanners_.find(adUnitId);
    if (it == createdBanners_.end()) return;
    it->second.IsShown = false;
    vendors::Max().HideBanner(adUnitId);
}

// Has no early return for a unit without a record: the monitors and the vendor are told either
// way.
void ApplovinMaxBannerAdProvider::DestroyAd(const std::string& adUnitId) {
    bannerAdMonitor_.AdLoadConsumed(adUnitId);
    createdBanners_.erase(adUnitId);
    vendors::Max().DestroyBanner(adUnitId);
}

// Null when the unit has no banner. The returned style is a snapshot, which a later SetAdStyle
// replaces rather than changes.
std::shared_ptr<const sdk::IReadOnlyBannerStyle> ApplovinMaxBannerAdProvider::GetAdStyle(const std::string& adUnitId) {
    auto it = createdBanners_.find(adUnitId);
    if (it == createdBanners_.end()) return nullptr;
    return it->second.BannerStyle;
}

void ApplovinMaxBannerAdProvider::SetAdStyle(const std::string& adUnitId, const sdk::IReadOnlyBannerStyle& style) {
    auto it = createdBanners_.find(adUnitId);
    if (it == createdBanners_.end()) return;
    // A copy: the caller's style goes on changing, and each change comes back here.
    it->second.BannerStyle = std::make_shared<const sdk::BannerStyle>(style);
    vendors::IMaxSdk& max = vendors::Max();
    max.SetBannerBackgroundColor(adUnitId, style.BackgroundColor());
    max.UpdateBannerPosition(adUnitId, ToMaxPosition(style.Position()));
}

// Joins the vendor's callbacks to this coroutine through a waiter, which a loaded callback, a
// failed callback or the time limit completes. The matching event is raised before the result is
// returned.
eng::Task<bool> ApplovinMaxBannerAdProvider::LoadAdAsync(const std::string& adUnitIdArg,
                                                         const std::string& placementNameArg,
                                                         const sdk::IReadOnlyBannerStyle& styleArg) {
    // Copies before the first wait: the caller's values may be gone or changed when the load resumes.
    const std::string adUnitId = adUnitIdArg;
    const std::string placementName = placementNameArg;
    auto style = std::make_shared<const sdk::BannerStyle>(styleArg);

    bool result = co_await TryLoadAd(adUnitId, placementName, style);
    if (result) {
        // Callbacks are posted, never raised inside a call, so listening from here misses none of this banner's.
        eng::TaskCompletionSource<bool> waiter;
        const eng::EventToken loaded =
            internalAdLoaded_.Add([waiter, adUnitId](const std::string& unit, const vendors::MaxAdInfo&) mutable {
                if (unit == adUnitId) waiter.TrySetResult(true);
            });
        const eng::EventToken failed = internalAdLoadFailed_.Add(
            [waiter, adUnitId](const std::string& unit, const vendors::MaxErrorInfo&) mutable {
                if (unit == adUnitId) waiter.TrySetResult(false);
            });
        // The false is the load's outcome when the vendor stays silent for LoadSeconds; without a
        // limit the wait below might never end.
        BoundVendorWait(waiter, VendorTimeouts::LoadSeconds, false, "banner", adUnitId, "load");
        result = co_await waiter.GetTask();
        // Both handlers go before the validation wait, as later callbacks of the unit no longer
        // concern this load.
        internalAdLoaded_.Remove(loaded);
        internalAdLoadFailed_.Remove(failed);
        if (result) result = co_await bannerAdMonitor_.ValidateAdLoadAsync(adUnitId);
    }

    if (result) {
        EventSafeInvoker::SafeInvoke(*logger_, [&] { adLoaded_.Invoke(sdk::BasicAdInfo::Make(adUnitId, "")); });
    } else {
        // After a failed start the record is already erased, so the check below skips a second
        // destroy; after a failed answer or validation it does the work.
        bannerAdMonitor_.AdLoadConsumed(adUnitId);
        // A banner without an ad is of no use, and a record left behind would fail the unit's next load.
        if (createdBanners_.erase(adUnitId) > 0) vendors::Max().DestroyBanner(adUnitId);
        EventSafeInvoker::SafeInvoke(*logger_, [&] { adLoadFailed_.Invoke(sdk::BasicAdInfo::Make(adUnitId, "")); });
    }
    co_return result;
}

// Takes its arguments by value, since reference parameters of a coroutine could dangle across a
// wait. Returns true once the banner is set up, which does not yet mean that an ad has loaded; a
// throw from one of the steps is logged and turned into false.
eng::Task<bool> ApplovinMaxBannerAdProvider::TryLoadAd(std::string adUnitId, std::string placementName,
                                                       std::shared_ptr<const sdk::BannerStyle> style) {
    try {
        co_await bannerAdMonitor_.BeforeAdLoadAsync(adUnitId, *style);
        // Comes after the monitors' step, so a load they stop by throwing is not registered as
        // started.
        analyticsController_->RegisterAdLoadStarted(adUnitId);
        vendors::IMaxSdk& max = vendors::Max();
        max.CreateBanner(adUnitId, ToMaxPosition(style->Position()));
        max.SetBannerExtraParameter(adUnitId, "adaptive_banner", "true");
        max.SetBannerExtraParameter(adUnitId, "disable_auto_retries", "true");
        // The record must exist before SetAdStyle, which ignores units without one. The emplace
        // does not overwrite: a unit that still has a record throws here, and the cleanup at the
        // end removes that record and its banner, so a caller must destroy a unit's banner before
        // loading it again.
        if (!createdBanners_.emplace(adUnitId, BannerInfo{style, false, placementName}).second)
            throw std::logic_error("A banner of ad unit " + adUnitId + " is already created.");
        SetAdStyle(adUnitId, *style);
        max.SetBannerPlacement(adUnitId,
                               placementName.empty() ? std::nullopt : std::optional<std::string>(placementName));
        UpdateCustomBannerData(adUnitId, placementName);
        co_return true;
    } catch (...) {
        logger_->LogError("Exception while loading a banner ad.", std::current_exception());
    }
    // Reached only after a throw. The vendor's banner may exist without a record when the failure
    // came between the two steps, so the destroy does not depend on the erase.
    createdBanners_.erase(adUnitId);
    vendors::Max().DestroyBanner(adUnitId);
    co_return false;
}

// Converts the vendor's layout to screen pixels with a bottom-left origin. A unit without a
// record, a hidden banner or a layout without size gives a default rectangle.
eng::RectInt ApplovinMaxBannerAdProvider::GetAdRect(const std::string& adUnitId) {
    auto it = createdBanners_.find(adUnitId);
    if (it == createdBanners_.end() || !it->second.IsShown) return {};
    vendors::IMaxSdk& max = vendors::Max();
    const vendors::MaxRect layout = max.GetBannerLayout(adUnitId);
    const double width = layout.width;
    const double height = layout.height;
    // Compares the squared diagonal, so a layout whose diagonal is under 0.00001 counts as having
    // no size.
    if (width * width + height * height < 1e-10) return {};
    const double density = max.GetScreenDensity();
    // The layout's y runs down from the top; the rectangle's origin is the screen's bottom-left corner.
    const double screenHeight = eng::Screen::height();
    // On a screen 2000 pixels high with density 2, a layout at x 10, y 900, 320 wide and 50 high
    // gives x 20, y 2000 - 1800 - 100 = 100, width 640 and height 100.
    return eng::RectInt{RoundPixels(layout.x * density),
                        RoundPixels(screenHeight - layout.y * density - height * density), RoundPixels(width * density),
                        RoundPixels(height * density)};
}

void ApplovinMaxBannerAdProvider::UpdateCustomBannerData(const std::string& adUnitId,
                                                         const std::string& placementName) {
    vendors::Max().SetBannerCustomData(adUnitId, analyticsController_->MakeBannerAdCustomData(adUnitId, placementName));
}

// Runs when the analytics report the custom data as out of date, through the subscription made in
// InitializeAsync.
void ApplovinMaxBannerAdProvider::UpdateAllCustomBannerData() {
    for (const auto& [adUnitId, info] : createdBanners_) UpdateCustomBannerData(adUnitId, info.PlacementName);
}

void ApplovinMaxBannerAdProvider::OnAdLoadedEvent(const std::string& adUnitId, const vendors::MaxAdInfo& adInfo) {
    analyticsController_->RegisterAdLoaded(adUnitId, adInfo);
    // Comes after the analytics, since it may resume the waiting load and with it the subscribers
    // to adLoaded_.
    internalAdLoaded_.Invoke(adUnitId, adInfo);
}

void ApplovinMaxBannerAdProvider::OnAdLoadFailedEvent(const std::string& adUnitId,
                                                      const vendors::MaxErrorInfo& errorInfo) {
    analyticsController_->RegisterAdLoadFailed(adUnitId, errorInfo);
    internalAdLoadFailed_.Invoke(adUnitId, errorInfo);
}

// A click can arrive for a unit whose record is gone; the event is then raised with an empty
// placement.
void ApplovinMaxBannerAdProvider::OnAdClickedEvent(const std::string& adUnitId, const vendors::MaxAdInfo&) {
    auto it = createdBanners_.find(adUnitId);
    std::string placementName = it == createdBanners_.end() ? std::string() : it->second.PlacementName;
    EventSafeInvoker::SafeInvoke(
        *logger_, [&] { adClicked_.Invoke(sdk::BasicAdInfo::Make(adUnitId, std::move(placementName))); });
}

}  // namespace ads::max
