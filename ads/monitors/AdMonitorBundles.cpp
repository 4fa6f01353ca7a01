#include "ads/monitors/AdMonitorBundles.h"

// Least form: every monitor is passed over until the bundles are built.
namespace ads {

InterstitialAdMonitorBundle::InterstitialAdMonitorBundle(std::vector<InterstitialAdMonitorPtr> monitors,
                                                         std::shared_ptr<sdk::ILogger> logger)
    : monitors_(std::move(monitors)), logger_(std::move(logger)) {}
eng::Task<void> InterstitialAdMonitorBundle::Initialize() { return eng::Task<void>::FromResult(); }
eng::Task<void> InterstitialAdMonitorBundle::BeforeAdLoadAsync(const std::string&) {
    return eng::Task<void>::FromResult();
}
eng::Task<bool> InterstitialAdMonitorBundle::ValidateAdLoadAsync(const std::string&) {
    return eng::Task<bool>::FromResult(true);
}
bool InterstitialAdMonitorBundle::ValidateAdCanShow(const std::string&) { return true; }
void InterstitialAdMonitorBundle::AdLoadConsumed(const std::string&) {}

RewardedAdMonitorBundle::RewardedAdMonitorBundle(std::vector<RewardedAdMonitorPtr> monitors,
                                                 std::shared_ptr<sdk::ILogger> logger)
    : monitors_(std::move(monitors)), logger_(std::move(logger)) {}
eng::Task<void> RewardedAdMonitorBundle::Initialize() { return eng::Task<void>::FromResult(); }
eng::Task<void> RewardedAdMonitorBundle::BeforeAdLoadAsync(const std::string&) { return eng::Task<void>::FromResult(); }
eng::Task<bool> RewardedAdMonitorBundle::ValidateAdLoadAsync(const std::string&) {
    return eng::Task<bool>::FromResult(true);
}
bool RewardedAdMonitorBundle::ValidateAdCanShow(const std::string&) { return true; }
void RewardedAdMonitorBundle::AdLoadConsumed(const std::string&) {}

BannerAdMonitorBundle::BannerAdMonitorBundle(std::vector<BannerAdMonitorPtr> monitors,
                                             std::shared_ptr<sdk::ILogger> logger)
    : monitors_(std::move(monitors)), logger_(std::move(logger)) {}
eng::Task<void> BannerAdMonitorBundle::Initialize() { return eng::Task<void>::FromResult(); }
eng::Task<void> BannerAdMonitorBundle::BeforeAdLoadAsync(const std::string&, const sdk::IReadOnlyBannerStyle&) {
    return eng::Task<void>::FromResult();
}
eng::Task<bool> BannerAdMonitorBundle::ValidateAdLoadAsync(const std::string&) {
    return eng::Task<bool>::FromResult(true);
}
void BannerAdMonitorBundle::AdLoadConsumed(const std::string&) {}

}  // namespace ads
