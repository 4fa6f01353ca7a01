/*
 * Runs registered services ahead of mediation start-up and ahead of each ad load, keeping one
 * service's exception from stopping the others. The monitor owns one controller, and its three
 * format adapters hold references to it and forward their hooks there. The controller works on the
 * list it copied from the current world at construction. Start-up steps run synchronously, while
 * load steps are awaited one by one in a coroutine.
 */
#include "ads/mediation/PreInitialization.h"

#include "eng/scene/Facades.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace ads::max {

namespace {

using Services = std::vector<std::shared_ptr<AppLovinPreInitializationService>>;
using LoadStep = eng::Task<void> (AppLovinPreInitializationService::*)(const std::string&);

// Awaits each service's step in turn; a failure is logged and the next service goes on.
eng::Task<void> RunLoadStep(Services services, std::shared_ptr<sdk::ILogger> logger, LoadStep step,
                            std::string adUnitId, const char* failureMessage) {
    // The services, logger and ad unit id are by-value parameters, so the coroutine holds its own
    // copies across suspensions and does not depend on the controller's members.
    for (const auto& service : services) {
        std::exception_ptr failure;
        try {
            // The call and the await are both inside the try, so a throw before the task is
            // returned is handled like a failure of the task itself.
            co_await ((*service).*step)(adUnitId);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) logger->LogError(failureMessage + service->ServiceName(), failure);
    }
}

}  // namespace

namespace {
// Per world: a service registered in one world's start-up is not run by the next world's controller.
struct PreInitializationSubscribers {
    Services services;
};
}  // namespace

// Returns a mutable reference to the world's own list, so registering means appending to it; this
// must happen before a controller is constructed, because later additions do not reach the
// controller's copy.
Services& AppLovinPreInitializationService::Subscribers() {
    return eng::WorldService<PreInitializationSubscribers>().services;
}

PreInitializationController::PreInitializationController(std::shared_ptr<sdk::ILogger> logger)
    : logger_(std::move(logger)), services_(AppLovinPreInitializationService::Subscribers()) {}

void PreInitializationController::BeforeInitialization() {
    for (const auto& service : services_) {
        try {
            service->BeforeInitialization();
        } catch (...) {
            logger_->LogError("Exception while executing BeforeInitialization for service " + service->ServiceName(),
                              std::current_exception());
        }
    }
}

eng::Task<void> PreInitializationController::BeforeInterstitialAdLoad(std::string adUnitId) {
    // With no services an already completed task is returned, and no coroutine is started.
    if (services_.empty()) return eng::Task<void>::FromResult();
    return RunLoadStep(services_, logger_, &AppLovinPreInitializationService::BeforeInterstitialLoad,
                       std::move(adUnitId),
                       "Exception while executing preloading Interstitial ad with pre-initialization service ");
}

eng::Task<void> PreInitializationController::BeforeRewardedVideoAdLoad(std::string adUnitId) {
    if (services_.empty()) return eng::Task<void>::FromResult();
    return RunLoadStep(services_, logger_, &AppLovinPreInitializationService::BeforeRewardedVideoLoad,
                       std::move(adUnitId),
                       "Exception while executing preloading Rewarded Video ad with pre-initialization service ");
}

eng::Task<void> PreInitializationController::BeforeBannerAdLoad(std::string adUnitId) {
    if (services_.empty()) return eng::Task<void>::FromResult();
    return RunLoadStep(services_, logger_, &AppLovinPreInitializationService::BeforeBannerLoad, std::move(adUnitId),
                       "Exception while executing preloading Banner ad with pre-initialization service ");
}

PreInitializationAdMonitor::PreInitializationAdMonitor()
    : PreInitializationAdMonitor(sdk::LoggerFactory::Create(sdk::logging::categories::PreInitializationController)) {}

// The controller is declared before the three adapters in the class, so it is constructed by the
// time they bind their references to it.
PreInitializationAdMonitor::PreInitializationAdMonitor(std::shared_ptr<sdk::ILogger> logger)
    : controller_(std::move(logger)) {}

InterstitialAdMonitorPtr PreInitializationAdMonitor::AsInterstitial(
    const std::shared_ptr<PreInitializationAdMonitor>& monitor) {
    // The aliasing constructor points at the member but shares the count of the whole monitor, so
    // holding just one format's pointer keeps the controller and the other adapters alive.
    return InterstitialAdMonitorPtr(monitor, &monitor->interstitial_);
}
RewardedAdMonitorPtr PreInitializationAdMonitor::AsRewarded(
    const std::shared_ptr<PreInitializationAdMonitor>& monitor) {
    return RewardedAdMonitorPtr(monitor, &monitor->rewarded_);
}
BannerAdMonitorPtr PreInitializationAdMonitor::AsBanner(const std::shared_ptr<PreInitializationAdMonitor>& monitor) {
    return BannerAdMonitorPtr(monitor, &monitor->banner_);
}

eng::Task<void> PreInitializationAdMonitor::Interstitial::Initialize() {
    // The step has finished when this returns, so the task is already complete; exceptions from
    // the services' steps were logged by the controller and do not reach the caller.
    controller.BeforeInitialization();
    return eng::Task<void>::FromResult();
}
eng::Task<void> PreInitializationAdMonitor::Interstitial::BeforeAdLoadAsync(const std::string& adUnitId) {
    // The id is copied into the controller's by-value parameter, so the caller's string need not
    // outlive the load step.
    return controller.BeforeInterstitialAdLoad(adUnitId);
}
eng::Task<void> PreInitializationAdMonitor::Rewarded::BeforeAdLoadAsync(const std::string& adUnitId) {
    return controller.BeforeRewardedVideoAdLoad(adUnitId);
}
eng::Task<void> PreInitializationAdMonitor::Banner::BeforeAdLoadAsync(const std::string& adUnitId,
                                                                      const sdk::IReadOnlyBannerStyle&) {
    // The banner style is not passed on: services receive only the ad unit id.
    return controller.BeforeBannerAdLoad(adUnitId);
}

}  // namespace ads::max
