/*
 * Runs the one-time start of the mediation SDK as a chain of coroutines. `Initialize` guards the
 * start with `state_` and hands over to `Start`, which waits for the analytics, passes on consent,
 * gathers the ad units from the configuration, sets the unit list and user id, and then waits for
 * the SDK's answer. That answer races a deadline on a shared completion source. An exception
 * anywhere in the chain puts `state_` back to not started, while the consent subscription survives
 * for the retry.
 */
#include "ads/mediation/MaxInitializer.h"

#include <stdexcept>

#include "ads/layer/AdWaterfallConfig.h"
#include "ads/layer/BannerWaterfallConfig.h"
#include "ads/mediation/VendorDeadline.h"
#include "ads/mediation/VendorTimeouts.h"
#include "ads/vendors/Vendors.h"
#include "eng/core/Format.h"
#include "sdk/config/Config.h"

namespace ads::max {

namespace {

using sdk::privacy::ConsentKind;
using sdk::privacy::ConsentStatus;

template <class TConfig>
void AppendAdUnitIds(sdk::configuration::IConfigService& configService, std::vector<std::string>& ids) {
    // A new handle, so the record's current value is read.
    auto handle = configService.GetHandle<TConfig>();
    for (const AdPlacementConfig& ad : handle->Config()->Ads) ids.push_back(ad.AdUnitId);
}

// Puts commas only between ids: "a", "b" gives "a,b", and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& ids) {
    std::string joined;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) joined += ',';
        joined += ids[i];
    }
    return joined;
}

class SdkInitializationTimeout : public std::runtime_error {
public:
    SdkInitializationTimeout()
        : std::runtime_error("The mediation service did not report its initialization in time.") {}
};

}  // namespace

MaxInitializer::MaxInitializer(std::shared_ptr<IExternalAnalytics> externalAnalytics,
                               sdk::configuration::IConfigService* configService,
                               sdk::privacy::PrivacyService* privacyService, std::shared_ptr<sdk::ILogger> logger)
    : externalAnalytics_(std::move(externalAnalytics)),
      configService_(configService),
      privacyService_(privacyService),
      logger_(std::move(logger)) {}

MaxInitializer::~MaxInitializer() = default;

// With interstitial unit A, rewarded unit B and banner unit A the result is A, B, A.
std::vector<std::string> MaxInitializer::CollectAdUnitIds(sdk::configuration::IConfigService& configService) {
    std::vector<std::string> ids;
    AppendAdUnitIds<InterstitialWaterfallConfig>(configService, ids);
    AppendAdUnitIds<RewardedWaterfallConfig>(configService, ids);
    AppendAdUnitIds<BannerWaterfallConfig>(configService, ids);
    return ids;
}

eng::Task<void> MaxInitializer::Initialize() {
    if (state_ != State::NotStarted) return eng::Task<void>::FromResult();
    // Set before any wait, so the callers that come while the start runs do not start it again.
    state_ = State::Starting;
    return Start();
}

eng::Task<void> MaxInitializer::Start() {
    try {
        // Awaited first because `UserId` is read from the same analytics object below.
        co_await externalAnalytics_->Initialize();
        BindConsent();
        sdk::configuration::IConfigService& configService =
            configService_ ? *configService_ : sdk::configuration::Config::ServiceOrDefaults();
        std::vector<std::string> adUnitIds = CollectAdUnitIds(configService);
        vendors::IMaxSdk& max = vendors::Max();
        // This and the user id are set before `InitializeSdk`, which runs inside the wait below.
        max.SetExtraParameter("disable_b2b_ad_unit_ids", Join(adUnitIds));
        max.SetUserId(externalAnalytics_->UserId());
        co_await WaitForSdkInitialized(std::move(adUnitIds));
    } catch (...) {
        // Not "done": the next initialisation starts the service again.
        state_ = State::NotStarted;
        throw;
    }
    state_ = State::Started;
}

// The callback and the deadline hold copies of one completion source, so whichever comes first
// decides the outcome and the other `TrySet` call has no effect.
eng::Task<void> MaxInitializer::WaitForSdkInitialized(std::vector<std::string> adUnitIds) {
    vendors::IMaxSdk& max = vendors::Max();
    eng::TaskCompletionSource<void> initialized;
    // Removes the handler on every way out of the coroutine, including a timeout, so a retry does
    // not leave an old subscription behind.
    struct Unsubscribe {
        vendors::IMaxSdk& max;
        eng::EventToken token;
        ~Unsubscribe() { max.SdkInitialized.Remove(token); }
    } subscription{max, max.SdkInitialized.Add([initialized](const vendors::MaxSdkConfiguration&) mutable {
                       initialized.TrySetResult();
                   })};
    VendorDeadline deadline;
    // Captures the logger and the completion source rather than `this`, so the handler does not
    // touch the initializer.
    deadline.Start(VendorTimeouts::SdkInitializedSeconds, [initialized, logger = logger_]() mutable {
        logger->LogWarning(eng::Format("The mediation service did not report its initialization within {0} s.",
                                       VendorTimeouts::SdkInitializedSeconds));
        TraceVendorTimeout("all", "", "sdkInitialized");
        // Surfaces at the `co_await` below and travels to the catch in `Start`.
        initialized.TrySetException(std::make_exception_ptr(SdkInitializationTimeout()));
    });
    // Called only after the handler is subscribed and the deadline runs, so even an immediate
    // answer is caught.
    max.InitializeSdk(adUnitIds);
    co_await initialized.GetTask();
}

void MaxInitializer::BindConsent() {
    // The flag stays set after a failed start, so a retry does not subscribe twice. Without a
    // privacy service no consent is passed on.
    if (consentBound_ || !privacyService_) return;
    consentBound_ = true;
    std::weak_ptr<int> alive = alive_;
    // The handler is never removed; it holds a weak pointer and calls a static method, so it does
    // nothing once the initializer is gone.
    privacyService_->ConsentStatusChanged.Add([alive](ConsentKind kind, ConsentStatus status) {
        if (alive.lock()) ApplyConsent(kind, status);
    });
    // The handler covers only later events, so the current status is passed on here.
    ApplyConsent(ConsentKind::AdsTailoring, privacyService_->GetConsentStatus(ConsentKind::AdsTailoring));
}

void MaxInitializer::ApplyConsent(ConsentKind kind, ConsentStatus status) {
    if (kind != ConsentKind::AdsTailoring) return;
    // An unanswered question counts as consent, as the service is told.
    vendors::Max().SetHasUserConsent(status == ConsentStatus::Granted || status == ConsentStatus::NotDetermined);
}

}  // namespace ads::max
