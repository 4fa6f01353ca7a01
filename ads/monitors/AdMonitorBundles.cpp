/*
 * Implements the three format bundles as thin forwarders to the shared core, which does the
 * iterating, combining and logging. Each constructor supplies its monitor interface's name for the
 * log lines. Only the pre-load step differs by format, so it is passed to the core as a lambda.
 */
#include "ads/monitors/AdMonitorBundles.h"

namespace ads {

InterstitialAdMonitorBundle::InterstitialAdMonitorBundle(std::vector<InterstitialAdMonitorPtr> monitors,
                                                         std::shared_ptr<sdk::ILogger> logger)
    : core_(std::move(monitors), std::move(logger), "IInterstitialAdMonitor") {}
eng::Task<void> InterstitialAdMonitorBundle::Initialize() { return core_.Initialize(); }
eng::Task<void> InterstitialAdMonitorBundle::BeforeAdLoadAsync(const std::string& adUnitId) {
    // The id is captured by value because the core's coroutines keep the lambda while the
    // monitors' tasks are pending, when the caller's string may be gone.
    return core_.BeforeAdLoad(
        [adUnitId](const InterstitialAdMonitorPtr& monitor) { return monitor->BeforeAdLoadAsync(adUnitId); });
}
eng::Task<bool> InterstitialAdMonitorBundle::ValidateAdLoadAsync(const std::string& adUnitId) {
    return core_.ValidateAdLoad(adUnitId);
}
bool InterstitialAdMonitorBundle::ValidateAdCanShow(const std::string& adUnitId) {
    return core_.ValidateCanShow(adUnitId);
}
void InterstitialAdMonitorBundle::AdLoadConsumed(const std::string& adUnitId) { core_.Consumed(adUnitId); }

RewardedAdMonitorBundle::RewardedAdMonitorBundle(std::vector<RewardedAdMonitorPtr> monitors,
                                                 std::shared_ptr<sdk::ILogger> logger)
    : core_(std::move(monitors), std::move(logger), "IRewardedAdMonitor") {}
eng::Task<void> RewardedAdMonitorBundle::Initialize() { return core_.Initialize(); }
eng::Task<void> RewardedAdMonitorBundle::BeforeAdLoadAsync(const std::string& adUnitId) {
    return core_.BeforeAdLoad(
        [adUnitId](const RewardedAdMonitorPtr& monitor) { return monitor->BeforeAdLoadAsync(adUnitId); });
}
eng::Task<bool> RewardedAdMonitorBundle::ValidateAdLoadAsync(const std::string& adUnitId) {
    return core_.ValidateAdLoad(adUnitId);
}
bool RewardedAdMonitorBundle::ValidateAdCanShow(const std::string& adUnitId) { return core_.ValidateCanShow(adUnitId); }
void RewardedAdMonitorBundle::AdLoadConsumed(const std::string& adUnitId) { core_.Consumed(adUnitId); }

BannerAdMonitorBundle::BannerAdMonitorBundle(std::vector<BannerAdMonitorPtr> monitors,
                                             std::shared_ptr<sdk::ILogger> logger)
    : core_(std::move(monitors), std::move(logger), "IBannerAdMonitor") {}
eng::Task<void> BannerAdMonitorBundle::Initialize() { return core_.Initialize(); }
eng::Task<void> BannerAdMonitorBundle::BeforeAdLoadAsync(const std::string& adUnitId,
                                                         const sdk::IReadOnlyBannerStyle& style) {
    // One immutable copy serves all monitors. The lambda shares its ownership, so the reference
    // each monitor receives stays valid until the last pre-load task has completed.
    auto kept = std::make_shared<const sdk::BannerStyle>(style);
    return core_.BeforeAdLoad(
        [adUnitId, kept](const BannerAdMonitorPtr& monitor) { return monitor->BeforeAdLoadAsync(adUnitId, *kept); });
}
eng::Task<bool> BannerAdMonitorBundle::ValidateAdLoadAsync(const std::string& adUnitId) {
    // The core takes the id by value, so its coroutine owns a copy across the awaits.
    return core_.ValidateAdLoad(adUnitId);
}
// Synchronous, unlike the steps above: each monitor has been told when this returns.
void BannerAdMonitorBundle::AdLoadConsumed(const std::string& adUnitId) { core_.Consumed(adUnitId); }

}  // namespace ads
