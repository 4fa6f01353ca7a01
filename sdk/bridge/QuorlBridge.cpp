/*
 * Runs the SDK's start-up in two phases and passes analytics and attribution calls on to the
 * services. The first phase does the basic set-up and waits for the registered gates; the second
 * awaits the first, then loads the configuration, creates the ads layer and starts the analytics
 * services. Work that needs the network is left to a separate polling coroutine that leads to
 * OnlineStart. Gates must be added before the first phase copies them, and attribution services
 * before the second phase counts them. The coroutines hold a plain pointer to the bridge, so it
 * must outlive them.
 */
#include "sdk/bridge/QuorlBridge.h"

#include "eng/World.h"
#include "sdk/bridge/QuorlSdkNotInitializedException.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/Events.h"
#include "sdk/core/FirebasePushNotifications.h"
#include "sdk/core/Identifiers.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/QuorlVantleManifestConfiguration.h"
#include "sdk/core/analytics/AnalyticsEventTracker.h"
#include "sdk/core/analytics/AttributionEventCounter.h"
#include "sdk/core/analytics/NullAttributionService.h"
#include "sdk/core/privacy/PrivacyService.h"
#include "sdk/logging/LogCategories.h"
#include "sdk/variables/Config.h"
#include "sdk/variables/RequestBatcher.h"

namespace sdk {

QuorlBridge::QuorlBridge() : logger_(LoggerFactory::Create(sdk::logging::categories::QuorlBridge)) {}

eng::EventToken QuorlBridge::AddInitialized(std::function<void()> handler) {
    return Events::onInitialized().Add(std::move(handler));
}

void QuorlBridge::RemoveInitialized(eng::EventToken token) { Events::onInitialized().Remove(token); }

void QuorlBridge::ValidateIntegration() {
    // Checked before any service is touched, so an early call throws without a partial validation.
    if (!IsInitialized()) throw QuorlSdkNotInitializedException();
    for (const auto& service : attribution_) service->ValidateIntegration();
    for (const auto& service : analytics::AnalyticsEventTracker::Current().Services()) service->ValidateIntegration();
}

eng::EventToken QuorlBridge::AddPreInitializationCompleted(std::function<void()> handler) {
    return preInitializationCompletedEvent_.Add(std::move(handler));
}

void QuorlBridge::RemovePreInitializationCompleted(eng::EventToken token) {
    preInitializationCompletedEvent_.Remove(token);
}

void QuorlBridge::AddPreInitializationGate(std::string name, std::function<eng::Task<void>()> gate) {
    // An empty function is dropped here because the first phase calls each gate without a check.
    // The name is used in the error log.
    if (gate) gates_.push_back({std::move(name), std::move(gate)});
}

void QuorlBridge::AddAttributionService(std::shared_ptr<analytics::IAttributionService> service) {
    // Null is dropped here because the loops over attribution_ dereference each entry unchecked.
    if (service) attribution_.push_back(std::move(service));
}

eng::Task<bool> QuorlBridge::PreInitializeAsync() {
    // The task is kept, so later calls return the same run instead of starting another. This lets
    // an outside caller and the second phase both await one first phase.
    if (!firstPhase_) firstPhase_ = RunFirstPhase(this);
    return *firstPhase_;
}

eng::Task<void> QuorlBridge::InitializeAsync() {
    // Kept for the same reason: the services must not be initialised twice.
    if (!secondPhase_) secondPhase_ = RunSecondPhase(this);
    return *secondPhase_;
}

eng::Task<bool> QuorlBridge::RunFirstPhase(QuorlBridge* self) {
    bool succeeded = true;
    try {
        // The configuration service and stream logging come later; until then the fallback logger serves and
        // the SDK's settings keep their defaults.
        privacy::PrivacyService::Current().SetInitialized();
        Identifiers::Initialize();
        QuorlVantleManifestConfiguration::QuorlLabToken();  // the manifest is read once, here
        FirebasePushNotifications::EnablePushNotifications();
        // Iterates over a copy, because gates_ may grow while a gate is being awaited. A gate
        // added after this point is not waited for.
        const std::vector<Gate> gates = self->gates_;
        for (const Gate& gate : gates) {
            // Each gate has its own handler, so a failing gate is logged and the next is still
            // awaited. With two gates of which the first throws, the second runs and the phase
            // still returns true; only an error outside the gates makes it false.
            std::exception_ptr failure;
            try {
                co_await gate.wait();
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure)
                self->logger_->LogError("Exception while waiting for the pre-initialization service " + gate.name,
                                        failure);
        }
    } catch (...) {
        succeeded = false;
        self->logger_->LogError("Quorl SDK first phase of initialization failed.", std::current_exception());
    }
    // Set before the event is raised, so a handler that reads the flag finds it true. Both steps
    // also run after a failure, so waiting code is released either way.
    self->preInitializationCompleted_ = true;
    self->preInitializationCompletedEvent_.Invoke();
    co_return succeeded;
}

eng::Task<void> QuorlBridge::RunSecondPhase(QuorlBridge* self) {
    const bool firstPhaseSucceeded = co_await self->PreInitializeAsync();
    // After a failed first phase no configuration, ads or services are started, yet the task still
    // completes normally.
    if (!firstPhaseSucceeded) co_return;
    std::exception_ptr failure;
    try {
        co_await Orbane::Config::Initialize();
        if (self->adverts_.createAdverts) self->adverts_.createAdverts();
        // The handler removes itself by its stored token when it first runs, so it acts once.
        self->ownInitializedHandler_ = Events::onInitialized().Add([self] {
            Events::onInitialized().Remove(self->ownInitializedHandler_);
            // The consent answers would go to the services here; this build's services take none.
        });
        // Guarantees at least one component to wait for: with no analytics and no attribution
        // services the total below is 1, not 0.
        if (self->attribution_.empty())
            self->attribution_.push_back(std::make_shared<analytics::NullAttributionService>());
        const auto analyticsServices = analytics::AnalyticsEventTracker::Current().Services();
        // The total has to be set before the first Initialize, since a service may report
        // completion during that call. Attribution services are counted here although they start
        // later, in OnlineStart.
        self->status_.SetComponentsToInitialize(static_cast<int>(analyticsServices.size() + self->attribution_.size()));
        if (analyticsServices.empty()) self->logger_->LogWarning("No analytics service found.");
        for (const auto& service : analyticsServices) {
            // Caught per service, so one failure does not keep the remaining services from
            // starting.
            try {
                service->Initialize(self->status_.CompletionCallback());
            } catch (...) {
                self->logger_->LogError("An analytics service failed to initialize.", std::current_exception());
            }
        }
        // Not awaited: the second phase finishes without waiting for the network, so the log line
        // below does not mean that the online part has started.
        RunConnectivity(self);
        self->logger_->LogInfo("Quorl SDK initialization completed.");
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) self->logger_->LogError("Quorl SDK second phase of initialization failed.", failure);
}

eng::Task<void> QuorlBridge::RunConnectivity(QuorlBridge* self) {
    static constexpr double kPollSeconds = 3.0;
    // Reachability is tested before the first delay, so a connected device goes straight on;
    // otherwise it is tested again every 3 seconds, with no limit on the number of tries.
    while (eng::Application::internetReachability() == eng::NetworkReachability::NotReachable)
        co_await eng::Delay{kPollSeconds};
    // If the configuration is not ready yet, the online start is left to its event. The grace
    // period below begins in both cases.
    if (Orbane::Config::Initialized())
        self->OnlineStart();
    else
        Orbane::Config::AddOnInitialized([self] { self->OnlineStart(); });
    co_await self->status_.StartGracePeriod();
}

void QuorlBridge::OnlineStart() {
    // Makes the online start happen once, however many times it is called.
    if (onlineStarted_) return;
    onlineStarted_ = true;
    analytics::AttributionEventCounter::Current().Initialize();
    if (adverts_.initializeAdverts) adverts_.initializeAdverts();
    for (const auto& service : attribution_) {
        try {
            service->Initialize(status_.CompletionCallback());
        } catch (...) {
            logger_->LogError("An attribution service failed to initialize.", std::current_exception());
        }
    }
}

void QuorlBridge::SetUserAttribute(const std::string& key, const eng::Json& value) {
    // Wraps the pair in a one-key object, so a single attribute takes the same path as a set of
    // them.
    Orbane::RequestBatcher::Current().Add(eng::Json{{key, value}});
}

void QuorlBridge::SetUserAttributes(const eng::Json& attributes) { Orbane::RequestBatcher::Current().Add(attributes); }

namespace {

std::string_view ProgressionStatusName(int status) {
    // The proxy's `ProgressionStatus`, by number.
    switch (status) {
        case 1:
            return "Start";
        case 2:
            return "Complete";
        case 3:
            return "Fail";
        default:
            return "Undefined";
    }
}

// Joins the status name and the non-empty parts with colons: status 2 with "World1", "" and
// "Level3" gives "Complete:World1:Level3". The parts are passed as pointers to avoid copying the
// strings; they need to live only for this call.
void TrackProgression(int status, std::initializer_list<const std::string*> progression, int score) {
    std::string name(ProgressionStatusName(status));
    for (const std::string* part : progression)
        if (!part->empty()) name.append(":").append(*part);
    // The score travels as the event's float value, so whole numbers above 16,777,216 may be
    // rounded.
    Analytics::DesignEvent(name, DesignDimensions(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                  static_cast<float>(score)));
}

}  // namespace

void QuorlBridge::TrackDesignEvent(const std::string& eventName, double value) {
    // The game and the meta packages send most of their design events this way; they are seen as the others are.
    Analytics::DesignEvent(eventName, DesignDimensions(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                       std::nullopt, static_cast<float>(value)));
}

void QuorlBridge::TrackProgressionEvent(int status, const std::string& progression01, int score) {
    TrackProgression(status, {&progression01}, score);
}

void QuorlBridge::TrackProgressionEvent(int status, const std::string& progression01, const std::string& progression02,
                                        int score) {
    TrackProgression(status, {&progression01, &progression02}, score);
}

void QuorlBridge::TrackProgressionEvent(int status, const std::string& progression01, const std::string& progression02,
                                        const std::string& progression03, int score) {
    TrackProgression(status, {&progression01, &progression02, &progression03}, score);
}

void QuorlBridge::TrackErrorEvent(int severity, const std::string& message) {
    // Asks the tracker for its services on each call, so the bridge keeps no list of its own that
    // could go stale.
    for (const auto& service : analytics::AnalyticsEventTracker::Current().Services())
        service->TrackErrorEvent(severity, message);
}

void QuorlBridge::TrackAdRevenue(const AdRevenueData& revenue) {
    analytics::AnalyticsEventTracker::TrackAdRevenue(revenue);
}

void QuorlBridge::TrackAttributionEvent(const std::string& eventName, const eng::Json& arguments) {
    // Nothing is queued: the event goes to the services registered at this moment, and to none if
    // the list is still empty.
    for (const auto& service : attribution_) service->TrackAttributionEvent(eventName, arguments);
}

void QuorlBridge::TrackAttributionEventWithPartnerParameters(const std::string& eventName,
                                                             const eng::Json& partnerParameters,
                                                             const eng::Json& arguments) {
    for (const auto& service : attribution_)
        service->TrackAttributionEventWithPartnerParameters(eventName, partnerParameters, arguments);
}

}  // namespace sdk
