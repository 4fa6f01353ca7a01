#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/monitors/AdMonitors.h"
#include "eng/task/Task.h"
#include "sdk/core/ILogger.h"

// A provider's monitors of its format, asked as one monitor that never fails.
namespace ads {

class InterstitialAdMonitorBundle {
public:
    InterstitialAdMonitorBundle(std::vector<InterstitialAdMonitorPtr> monitors, std::shared_ptr<sdk::ILogger> logger);
    eng::Task<void> Initialize();
    eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId);
    eng::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId);
    bool ValidateAdCanShow(const std::string& adUnitId);
    void AdLoadConsumed(const std::string& adUnitId);

private:
    std::vector<InterstitialAdMonitorPtr> monitors_;
    std::shared_ptr<sdk::ILogger> logger_;
};

class RewardedAdMonitorBundle {
public:
    RewardedAdMonitorBundle(std::vector<RewardedAdMonitorPtr> monitors, std::shared_ptr<sdk::ILogger> logger);
    eng::Task<void> Initialize();
    eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId);
    eng::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId);
    bool ValidateAdCanShow(const std::string& adUnitId);
    void AdLoadConsumed(const std::string& adUnitId);

private:
    std::vector<RewardedAdMonitorPtr> monitors_;
    std::shared_ptr<sdk::ILogger> logger_;
};

class BannerAdMonitorBundle {
public:
    BannerAdMonitorBundle(std::vector<BannerAdMonitorPtr> monitors, std::shared_ptr<sdk::ILogger> logger);
    eng::Task<void> Initialize();
    eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId, const sdk::IReadOnlyBannerStyle& style);
    eng::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId);
    void AdLoadConsumed(const std::string& adUnitId);

private:
    std::vector<BannerAdMonitorPtr> monitors_;
    std::shared_ptr<sdk::ILogger> logger_;
};

}  // namespace ads
