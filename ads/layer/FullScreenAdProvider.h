/*
 * Lets one full-screen front end drive interstitial and rewarded providers through the same
 * interface. The adapter template forwards operations and event subscriptions to the wrapped
 * provider and keeps no event state of its own. Two final classes supply the analytics name and
 * settle the one difference between the formats, the reward event.
 */
#pragma once

#include <memory>
#include <string>

#include "sdk/ads/AdProviders.h"

// The full-screen front end's one view of a format's provider, and the adapters that present the interstitial and
// rewarded providers as it.
namespace ads {

/// Loaded, load failed, shown, show failed, hidden, clicked, revenue paid, reward earned.
using IFullScreenAdProviderEvents = sdk::IRewardedAdProviderEvents;

// Built on the rewarded events, the larger set, so FullScreenAdEvents can subscribe to rewards
// without asking which format it serves.
class IFullScreenAdProvider : public IFullScreenAdProviderEvents {
public:
    /// The ad type as the SDK's ad analytics names it ("interstitial", "rewarded_video").
    virtual const std::string& AnalyticsAdTypeName() const = 0;
    virtual eng::Task<void> InitializeAsync() = 0;
    virtual bool CanShowAd(const std::string& adId) = 0;
    // Returns no result: the outcome arrives later through the shown or show-failed event, which
    // FullScreenAdEvents relays.
    virtual void ShowAd(const std::string& adId, const std::string& placementName) = 0;
    // FullScreenAdEvents does not see this result; it learns of a loaded ad from the AdLoaded
    // event alone.
    virtual eng::Task<bool> LoadAdAsync(const std::string& adUnitId) = 0;
};

/// Passes everything to `P`, a provider with the interstitial's operations and events.
template <class P>
class FullScreenAdProviderAdapter : public IFullScreenAdProvider {
public:
    // Shares ownership of the provider, which must not be null: the forwarding methods use it
    // unchecked.
    FullScreenAdProviderAdapter(std::shared_ptr<P> provider, std::string analyticsAdTypeName)
        : provider_(std::move(provider)), analyticsAdTypeName_(std::move(analyticsAdTypeName)) {}

    // The reference points into the adapter, so it is valid only as long as the adapter lives.
    const std::string& AnalyticsAdTypeName() const override { return analyticsAdTypeName_; }
    // Hands back the provider's own task, so its completion and its failure reach the awaiting
    // caller unchanged.
    eng::Task<void> InitializeAsync() override { return provider_->InitializeAsync(); }
    bool CanShowAd(const std::string& adId) override { return provider_->CanShowAd(adId); }
    void ShowAd(const std::string& adId, const std::string& placementName) override {
        provider_->ShowAd(adId, placementName);
    }
    eng::Task<bool> LoadAdAsync(const std::string& adUnitId) override { return provider_->LoadAdAsync(adUnitId); }

    // The token comes from the provider's event, here and in the pairs below, so it must be given
    // back to the matching Remove method of an adapter over the same provider. Handlers run
    // wherever the provider raises the event; moving to the main thread is left to
    // FullScreenAdEvents.
    eng::EventToken AddAdLoaded(sdk::AdInfoHandler h) override { return provider_->AddAdLoaded(std::move(h)); }
    void RemoveAdLoaded(eng::EventToken t) override { provider_->RemoveAdLoaded(t); }
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler h) override { return provider_->AddAdLoadFailed(std::move(h)); }
    void RemoveAdLoadFailed(eng::EventToken t) override { provider_->RemoveAdLoadFailed(t); }
    eng::EventToken AddAdShown(sdk::AdInfoHandler h) override { return provider_->AddAdShown(std::move(h)); }
    void RemoveAdShown(eng::EventToken t) override { provider_->RemoveAdShown(t); }
    eng::EventToken AddAdShowFailed(sdk::AdInfoHandler h) override { return provider_->AddAdShowFailed(std::move(h)); }
    void RemoveAdShowFailed(eng::EventToken t) override { provider_->RemoveAdShowFailed(t); }
    eng::EventToken AddAdHidden(sdk::AdInfoHandler h) override { return provider_->AddAdHidden(std::move(h)); }
    void RemoveAdHidden(eng::EventToken t) override { provider_->RemoveAdHidden(t); }
    eng::EventToken AddAdClicked(sdk::AdInfoHandler h) override { return provider_->AddAdClicked(std::move(h)); }
    void RemoveAdClicked(eng::EventToken t) override { provider_->RemoveAdClicked(t); }
    eng::EventToken AddAdRevenuePaid(sdk::AdRevenueHandler h) override {
        return provider_->AddAdRevenuePaid(std::move(h));
    }
    void RemoveAdRevenuePaid(eng::EventToken t) override { provider_->RemoveAdRevenuePaid(t); }

protected:
    // Open to derived classes because the rewarded adapter has to reach the provider's reward
    // event, which the template leaves unimplemented.
    std::shared_ptr<P> provider_;

private:
    std::string analyticsAdTypeName_;
};

/// An interstitial has no reward: that subscription is ignored.
class FullScreenInterstitialAdProvider final : public FullScreenAdProviderAdapter<sdk::IInterstitialAdProvider> {
public:
    explicit FullScreenInterstitialAdProvider(std::shared_ptr<sdk::IInterstitialAdProvider> provider)
        : FullScreenAdProviderAdapter(std::move(provider), "interstitial") {}
    // Drops the handler and returns an empty token. The matching remove does nothing, so
    // FullScreenAdEvents can store this token and hand it back like the others.
    eng::EventToken AddAdRewardEarned(sdk::AdRewardHandler) override { return {}; }
    void RemoveAdRewardEarned(eng::EventToken) override {}
};

// Adds only the reward subscription to the shared forwarding, since a rewarded provider does raise
// that event.
class FullScreenRewardedAdProvider final : public FullScreenAdProviderAdapter<sdk::IRewardedAdProvider> {
public:
    // This name is for analytics and differs from the trace name, which is "rewarded" for the same
    // format.
    explicit FullScreenRewardedAdProvider(std::shared_ptr<sdk::IRewardedAdProvider> provider)
        : FullScreenAdProviderAdapter(std::move(provider), "rewarded_video") {}
    // Unlike the interstitial's, this token stands for a real subscription and must be removed
    // before whatever the handler captures goes away.
    eng::EventToken AddAdRewardEarned(sdk::AdRewardHandler h) override {
        return provider_->AddAdRewardEarned(std::move(h));
    }
    void RemoveAdRewardEarned(eng::EventToken t) override { provider_->RemoveAdRewardEarned(t); }
};

}  // namespace ads
