#pragma once

#include <memory>
#include <string>

#include "eng/task/Task.h"
#include "sdk/ads/BannerStyle.h"

// Pluggable observers of one ad format that the providers consult around every load and show. The operations
// have do-nothing defaults. Interfaces of different formats share operation names, so a class that serves
// several formats implements each through its own inner object and hands out `std::shared_ptr`s that share the
// outer object's ownership (the aliasing constructor): it is then one object in every bundle.
namespace ads {

class IInterstitialAdMonitor {
public:
    virtual ~IInterstitialAdMonitor() = default;
    virtual eng::Task<void> Initialize() { return eng::Task<void>::FromResult(); }
    virtual eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId) { return eng::Task<void>::FromResult(); }
    virtual eng::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId) {
        return eng::Task<bool>::FromResult(true);
    }
    virtual bool ValidateAdCanShow(const std::string& adUnitId) { return true; }
    virtual void AdLoadConsumed(const std::string& adUnitId) {}
};

class IRewardedAdMonitor {
public:
    virtual ~IRewardedAdMonitor() = default;
    virtual eng::Task<void> Initialize() { return eng::Task<void>::FromResult(); }
    virtual eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId) { return eng::Task<void>::FromResult(); }
    virtual eng::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId) {
        return eng::Task<bool>::FromResult(true);
    }
    virtual bool ValidateAdCanShow(const std::string& adUnitId) { return true; }
    virtual void AdLoadConsumed(const std::string& adUnitId) {}
};

class IBannerAdMonitor {
public:
    virtual ~IBannerAdMonitor() = default;
    virtual eng::Task<void> Initialize() { return eng::Task<void>::FromResult(); }
    virtual eng::Task<void> BeforeAdLoadAsync(const std::string& adUnitId, const sdk::IReadOnlyBannerStyle& style) {
        return eng::Task<void>::FromResult();
    }
    virtual eng::Task<bool> ValidateAdLoadAsync(const std::string& adUnitId) {
        return eng::Task<bool>::FromResult(true);
    }
    virtual void AdLoadConsumed(const std::string& adUnitId) {}
};

using InterstitialAdMonitorPtr = std::shared_ptr<IInterstitialAdMonitor>;
using RewardedAdMonitorPtr = std::shared_ptr<IRewardedAdMonitor>;
using BannerAdMonitorPtr = std::shared_ptr<IBannerAdMonitor>;

}  // namespace ads
