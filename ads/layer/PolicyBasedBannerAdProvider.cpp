/*
 * Loads one banner and keeps it on screen as far as policies, connectivity and the provider allow.
 * A load request starts a coroutine that waits until preloading is allowed, runs the waterfall and
 * stores the resulting unit. A show request either shows that unit or leaves a pending flag, which
 * a finished load or a change to available acts on later. Requests made before initialisation are
 * remembered instead of refused. The mutable data sits in a shared State, so a suspended load can
 * outlast the front end, and the shown banner's height is published again after each show, hide or
 * style change.
 */
#include "ads/layer/PolicyBasedBannerAdProvider.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <string_view>

#include "eng/task/MainThread.h"
#include "eng/trace/Trace.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/BannerSafeAreaHelper.h"

namespace ads {

namespace {

constexpr std::string_view kBannerTypeName = "banner";
/// A spent waterfall (no unit in every attempt) runs again this long after its last run.
constexpr double kSpentRetrySeconds = 30.0;
// While the policies or the connection hold a load back, both are asked again at this interval.
constexpr double kPreloadPollSeconds = 1.0;

// Returns before building any JSON when tracing is off. The ok field is written only when passed,
// which loads do and show, hide and destroy do not.
void TraceBanner(std::string_view op, const std::string& placement, const std::string& unit,
                 std::optional<bool> ok = std::nullopt) {
    if (!eng::Trace::Enabled()) return;
    nlohmann::ordered_json fields{{"op", op}, {"format", "banner"}, {"placement", placement}, {"unit", unit}};
    if (ok) fields["ok"] = *ok;
    eng::Trace::Emit("ad", std::move(fields));
}

}  // namespace

// Initialize() and RunLoad() each hold a shared reference, so a coroutine that resumes after the
// front end is destroyed still finds its data. The callbacks hold raw pointers instead; they sit
// in the waterfall, the events and the style, which the State itself owns.
struct PolicyBasedBannerAdProvider::State {
    std::shared_ptr<sdk::IBannerAdProvider> adProvider;
    std::shared_ptr<ITypedAdBlocker> adBlocker;
    std::shared_ptr<IGameClock> gameClock;
    std::shared_ptr<IConnectivity> connectivity;
    std::shared_ptr<sdk::ILogger> logger;
    std::shared_ptr<sdk::configuration::IConfigHandle<BannerWaterfallConfig>> config;
    sdk::BannerStyle adStyle;
    std::unique_ptr<BannerAdEvents> events;
    std::unique_ptr<AdWaterfall<BannerWaterfallConfig>> waterfall;
    // May name a different unit than shownUnit: a new load can finish while the banner of an
    // earlier one is still on screen.
    std::optional<AdPlacementConfig> loadedAdConfig;
    // The source of the load now running, or null. Its identity also tells a finishing load
    // whether a newer one has replaced it.
    std::shared_ptr<eng::CancellationTokenSource> loadCts;
    // Set by each load that starts. ShowAd() takes no placement, so the show, hide and destroy
    // reports use this name too.
    std::string adLoadPlacementName = "defaultPlacementName";
    // Once set, it stays set even after the show succeeds; only HideAd() and DestroyAd() clear it.
    // Until then a new load or a return to available shows the banner again.
    bool adShowIsPending = false;
    bool isInitialized = false;
    /// A load asked for before initialisation: the latest placement name, run once initialised.
    std::optional<std::string> loadBeforeInitialization;
    /// The unit whose banner this front end showed and has not hidden or destroyed since.
    std::optional<std::string> shownUnit;

    // The first failing check decides the reason, so the order matters: with no banner loaded and
    // the policies refusing, the answer is RejectedByAdPolicy, not AdNotLoaded. The check for a
    // loaded unit also has to precede the provider's, which dereferences it.
    bool IsAdAvailable(sdk::AdUnavailableReason& reason) const {
        if (!isInitialized) {
            reason = sdk::AdUnavailableReason::ModuleNotInitialized;
            return false;
        }
        if (!adBlocker->CanShowAd()) {
            reason = sdk::AdUnavailableReason::RejectedByAdPolicy;
            return false;
        }
        if (!loadedAdConfig) {
            reason =
                waterfall->IsInProgress() ? sdk::AdUnavailableReason::AdLoading : sdk::AdUnavailableReason::AdNotLoaded;
            return false;
        }
        if (!adProvider->CanShowAd(loadedAdConfig->AdUnitId)) {
            reason = sdk::AdUnavailableReason::RejectedByAdProvider;
            return false;
        }
        reason = sdk::AdUnavailableReason::Unknown;
        return true;
    }

    void ShowAd() {
        // Counted before availability is known, and counted again when a pending show is retried,
        // since the retry comes through here.
        sdk::Analytics::Ads().UserTriesToShowAnAd(adLoadPlacementName, std::string(kBannerTypeName));
        sdk::AdUnavailableReason reason{};
        if (!IsAdAvailable(reason)) {
            if (reason == sdk::AdUnavailableReason::RejectedByAdPolicy)
                logger->LogWarning(
                    "Ad cannot be shown due to ad policies. Banner will be shown automatically when ad policies allow "
                    "it, unless you call HideAd() in the meantime.");
            // Set for every refusal, also before initialisation; only the policy refusal is
            // logged.
            adShowIsPending = true;
            return;
        }
        sdk::Analytics::Ads().AdProviderShowRequest(adLoadPlacementName, std::string(kBannerTypeName));
        adProvider->ShowAd(loadedAdConfig->AdUnitId);
        // Recorded before PublishShownBanner(), which reads it to find the height.
        shownUnit = loadedAdConfig->AdUnitId;
        TraceBanner("show", adLoadPlacementName, loadedAdConfig->AdUnitId);
        PublishShownBanner();
    }

    void HideShown() {
        if (!shownUnit) return;
        // The unit is moved out and the member cleared first, so PublishShownBanner() below finds
        // no banner and leaves both heights at 0.
        const std::string unit = std::move(*shownUnit);
        shownUnit.reset();
        adProvider->HideAd(unit);
        TraceBanner("hide", adLoadPlacementName, unit);
        PublishShownBanner();
    }

    // The banner-adjusted safe area keeps what is on screen clear of the banner shown, at the edge its style puts it.
    void PublishShownBanner() {
        sdk::DisplayedBanners& displayed = sdk::DisplayedBanners::Current();
        // Both edges are cleared before one is set, so a banner moved from top to bottom leaves
        // nothing behind. A bottom banner 50 high gives 0 and 50; with no banner shown both stay
        // 0.
        displayed.topHeight = 0;
        displayed.bottomHeight = 0;
        if (!shownUnit) return;
        // A negative height from the provider counts as 0.
        const float height = static_cast<float>(std::max(0, adProvider->GetAdRect(*shownUnit).height));
        (adStyle.Position() == sdk::BannerPosition::Top ? displayed.topHeight : displayed.bottomHeight) = height;
    }

    void OnAdAvailabilityChange(bool isAvailable) {
        if (isAvailable && adShowIsPending) ShowAd();
    }

    // The loaded unit gets the new style even while it is off screen. The heights are published
    // again only for a shown banner, whose position may have changed edge.
    void OnBannerStyleChange() {
        if (loadedAdConfig) adProvider->SetAdStyle(loadedAdConfig->AdUnitId, adStyle);
        if (shownUnit) PublishShownBanner();
    }

    eng::Task<bool> LoadUnit(const std::string& adUnitId) { return LoadUnitAndTrace(this, adUnitId); }
    // Takes the unit by value, so the coroutine frame keeps its own copy across the wait instead
    // of a reference to the caller's string.
    static eng::Task<bool> LoadUnitAndTrace(State* self, std::string adUnitId) {
        // The placement name and style current when the unit's load starts.
        const std::string placement = self->adLoadPlacementName;
        const bool ok = co_await self->adProvider->LoadAdAsync(adUnitId, placement, self->adStyle);
        TraceBanner("load", placement, adUnitId, ok);
        co_return ok;
    }

    static eng::Task<void> Initialize(std::shared_ptr<State> self) {
        co_await self->adProvider->InitializeAsync();
        self->events->Initialize();
        // Capturing a shared pointer in the handler would make the State own itself through its
        // events and never be freed.
        State* raw = self.get();
        self->events->AddAdAvailabilityChanged(
            [raw](bool isAvailable, const sdk::AdInfoPtr&) { raw->OnAdAvailabilityChange(isAvailable); });
        // Has to be set before the stored request runs: with the flag still false, LoadAd() would
        // only store the request again.
        self->isInitialized = true;
        // The session's first banner is often asked for before the provider is ready; it loads now.
        if (self->loadBeforeInitialization) {
            std::string placement = std::move(*self->loadBeforeInitialization);
            self->loadBeforeInitialization.reset();
            self->LoadAd(placement);
        }
    }

    void LoadAd(const std::string& placementName) {
        if (!isInitialized) {
            loadBeforeInitialization = placementName;
            return;
        }
        // Only one load is meant to run at a time, so the old one is told to stop before its
        // source is replaced.
        if (loadCts) loadCts->Cancel();
        adLoadPlacementName = placementName;
        auto cts = std::make_shared<eng::CancellationTokenSource>();
        loadCts = cts;
        // Nobody awaits this task, so RunLoad() catches and logs exceptions from the wait and the
        // waterfall itself.
        RunLoad(selfRef.lock(), std::move(cts));
    }

    static eng::Task<void> RunLoad(std::shared_ptr<State> self, std::shared_ptr<eng::CancellationTokenSource> cts) {
        const eng::CancellationToken token = cts->Token();
        bool reachedWaterfall = false;
        std::optional<AdPlacementConfig> result;
        std::exception_ptr failure;
        try {
            bool cancelled = false;
            while (!self->adBlocker->CanPreloadAd() || !self->connectivity->IsInternetReachable()) {
                // False means a newer load or the destructor cancelled the wait. If the connection
                // returns 2.5 seconds after the first check, the check at about 3 seconds lets the
                // load go on.
                const bool elapsed = co_await self->gameClock->Delay(IGameClock::Duration(kPreloadPollSeconds), token);
                if (!elapsed) {
                    cancelled = true;
                    break;
                }
            }
            if (!cancelled) {
                reachedWaterfall = true;
                result = co_await self->waterfall->LoadAd(token);
                // A no-fill streak must not end the banner for the session: the spent waterfall tries again later.
                while (!result) {
                    // A run that ends empty at 100 seconds is followed by the next at about 130. A
                    // cancel in between leaves the loop with no result.
                    const bool waited =
                        co_await self->gameClock->Delay(IGameClock::Duration(kSpentRetrySeconds), token);
                    if (!waited) break;
                    // Comes before LoadAd(), because the reset is what re-arms a spent waterfall.
                    self->waterfall->ResetFailedAttempts();
                    self->logger->LogInfo("No banner loaded: the waterfall starts a new run.");
                    result = co_await self->waterfall->LoadAd(token);
                }
            }
        } catch (...) {
            // Kept until after the try block, so that loadCts is cleared on a failure as well.
            failure = std::current_exception();
        }
        // A newer load keeps its own source.
        if (self->loadCts == cts) self->loadCts.reset();
        // A load that failed with an exception leaves the loaded unit and the pending show as they
        // were.
        if (failure) {
            self->logger->LogError("Exception while loading the banner.", failure);
            co_return;
        }
        // A load cancelled while still waiting for permission keeps the unit loaded earlier.
        if (!reachedWaterfall) co_return;
        self->loadedAdConfig = result;
        // The tick only reports flips of the policy verdict, so a show that waited for this load happens here.
        sdk::AdUnavailableReason reason{};
        // Availability is asked first because ShowAd() would count another attempt in analytics,
        // and perhaps log the policy warning, even if the banner is still held back.
        if (result && self->adShowIsPending && self->IsAdAvailable(reason)) self->ShowAd();
    }

    // Weak, since a strong reference to itself would keep the State alive for good. LoadAd() locks
    // it to give the coroutine its shared reference.
    std::weak_ptr<State> selfRef;
};

PolicyBasedBannerAdProvider::PolicyBasedBannerAdProvider(std::shared_ptr<sdk::IBannerAdProvider> adProvider,
                                                         sdk::configuration::IConfigService& configService,
                                                         std::shared_ptr<ITypedAdBlocker> adBlocker,
                                                         std::shared_ptr<IGameClock> gameClock,
                                                         std::shared_ptr<IConnectivity> connectivity,
                                                         std::shared_ptr<sdk::ILogger> logger)
    : state_(std::make_shared<State>()) {
    State& s = *state_;
    s.selfRef = state_;
    s.adProvider = std::move(adProvider);
    s.adBlocker = std::move(adBlocker);
    s.gameClock = std::move(gameClock);
    s.connectivity = std::move(connectivity);
    s.logger = std::move(logger);
    s.config = configService.GetHandle<BannerWaterfallConfig>();
    s.adStyle = sdk::BannerStyle(s.config->Config()->DefaultBannerStyle);
    State* raw = state_.get();
    s.waterfall = std::make_unique<AdWaterfall<BannerWaterfallConfig>>(
        [raw](const std::string& adUnitId) { return raw->LoadUnit(adUnitId); }, s.config, s.logger);
    s.events = std::make_unique<BannerAdEvents>(s.adBlocker, s.adProvider, s.gameClock, s.logger);
    // Subscribed after the default style has been assigned, so the handler reacts only to later
    // changes, when the other members are in place.
    s.adStyle.PropertyChanged.Add([raw](const sdk::BannerStyle*, const std::string&) { raw->OnBannerStyleChange(); });
}

// Cancelling wakes a load that is waiting, and its coroutine may keep the State alive a little
// longer. The events are therefore shut down explicitly here rather than left to the State's
// destructor.
PolicyBasedBannerAdProvider::~PolicyBasedBannerAdProvider() {
    if (state_->loadCts) state_->loadCts->Cancel();
    state_->events->Deinitialize();
}

eng::Task<void> PolicyBasedBannerAdProvider::InitializeAsync() { return State::Initialize(state_); }

sdk::IBannerAdEvents& PolicyBasedBannerAdProvider::Events() { return *state_->events; }
BannerAdEvents& PolicyBasedBannerAdProvider::BannerEvents() { return *state_->events; }
sdk::IBannerStyle& PolicyBasedBannerAdProvider::AdStyle() { return state_->adStyle; }

void PolicyBasedBannerAdProvider::LoadAd(const std::string& placementName) { state_->LoadAd(placementName); }

void PolicyBasedBannerAdProvider::ShowAd() { state_->ShowAd(); }

void PolicyBasedBannerAdProvider::HideAd() {
    // Withdrawing the pending show comes first, also before initialisation, so no banner turns up later.
    state_->adShowIsPending = false;
    if (!state_->isInitialized) return;
    state_->HideShown();
}

// Measures the loaded unit, whether or not it is on screen; without one the result is a default
// rectangle.
eng::RectInt PolicyBasedBannerAdProvider::GetAdRect() {
    if (!state_->isInitialized || !state_->loadedAdConfig) return {};
    return state_->adProvider->GetAdRect(state_->loadedAdConfig->AdUnitId);
}

void PolicyBasedBannerAdProvider::DestroyAd() {
    State& s = *state_;
    // Only the pending show is withdrawn here. A load request stored before initialisation stays
    // and still runs afterwards.
    if (!s.isInitialized) {
        s.adShowIsPending = false;
        return;
    }
    // Read before the flag is cleared, as the check further down needs the old value.
    const bool wasPending = s.adShowIsPending;
    s.adShowIsPending = false;
    if (!s.loadedAdConfig) return;
    // A show still waiting only withdraws the wait; a banner on screen goes, whether or not it came from one.
    if (wasPending && !s.shownUnit) return;
    // A copy, because loadedAdConfig is reset at the end while the unit is still needed for the
    // provider, the trace and the comparison.
    const std::string unit = s.loadedAdConfig->AdUnitId;
    s.adProvider->DestroyAd(unit);
    TraceBanner("destroy", s.adLoadPlacementName, unit);
    if (s.shownUnit == unit) {
        s.shownUnit.reset();
        s.PublishShownBanner();
    }
    s.events->MarkAdAsUnloaded();
    s.loadedAdConfig.reset();
}

sdk::AdInfoPtr PolicyBasedBannerAdProvider::LoadedAdInfo() {
    if (!state_->loadedAdConfig) return nullptr;
    return sdk::BasicAdInfo::Make(state_->loadedAdConfig->AdUnitId, "");
}

const std::optional<AdPlacementConfig>& PolicyBasedBannerAdProvider::LoadedAdConfig() const {
    return state_->loadedAdConfig;
}

bool PolicyBasedBannerAdProvider::IsAdAvailable(sdk::AdUnavailableReason& reason) const {
    return state_->IsAdAvailable(reason);
}

AdWaterfall<BannerWaterfallConfig>& PolicyBasedBannerAdProvider::Waterfall() { return *state_->waterfall; }

}  // namespace ads
