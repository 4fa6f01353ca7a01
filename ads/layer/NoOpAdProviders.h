/*
 * Answers the interstitial, rewarded and banner provider interfaces without any ad service behind
 * them. Initialisation completes immediately, availability is false and show calls do nothing, so
 * a caller can run its usual path of initialise, load, check and show without special cases. A
 * load is the one request with an effect: it raises the load-failed event with the requested unit
 * and returns false. The two full-screen classes share that path through a private base, while the
 * banner class holds an event of its own.
 */
#pragma once

#include <memory>
#include <string>

#include "eng/core/Event.h"
#include "sdk/ads/AdProviders.h"

// Stand-by providers for a format no service provides: nothing ever loads, and every load reports its failure.
namespace ads {

/// The ad of a stand-by provider's failed load: its unit, no placement.
class NoOpAdInfo final : public sdk::IAdInfo {
public:
    // Taken by value and moved in, so the record owns its unit and does not depend on the string
    // passed to the load.
    explicit NoOpAdInfo(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    const std::string& AdUnitId() const override { return adUnitId_; }
    const std::string& PlacementName() const override { return placementName_; }

private:
    std::string adUnitId_;
    // PlacementName() returns a reference, so it needs a member that lives as long as the record.
    std::string placementName_;
};

/// Only load failures keep subscribers; the rest are ignored.
class NoOpFullScreenEvents {
protected:
    eng::Task<bool> FailLoad(const std::string& adUnitId);
    // Protected because the derived providers hand out subscriptions to it through their own
    // overrides.
    eng::Event<NoOpFullScreenEvents, const sdk::AdInfoPtr&> adLoadFailed_;
};

// Private inheritance keeps the event and FailLoad() out of the provider's public interface;
// callers reach them through the overrides below.
class NoOpInterstitialAdProvider final : public sdk::IInterstitialAdProvider, private NoOpFullScreenEvents {
public:
    eng::Task<void> InitializeAsync() override { return eng::Task<void>::FromResult(); }
    bool CanShowAd(const std::string&) override { return false; }
    // Raises no show-failed event either, so code that waits for a shown, failed or hidden event
    // after this call would wait in vain; ask CanShowAd() first.
    void ShowAd(const std::string&, const std::string&) override {}
    eng::Task<bool> LoadAdAsync(const std::string& adUnitId) override { return FailLoad(adUnitId); }

    // The handler is dropped and a default token returned. The matching remove ignores its
    // argument, so handing that token back has no effect.
    eng::EventToken AddAdLoaded(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdLoaded(eng::EventToken) override {}
    // The one subscription that is kept. Its token belongs to this event and has to go back to
    // RemoveAdLoadFailed().
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler h) override { return adLoadFailed_.Add(std::move(h)); }
    void RemoveAdLoadFailed(eng::EventToken t) override { adLoadFailed_.Remove(t); }
    eng::EventToken AddAdShown(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdShown(eng::EventToken) override {}
    eng::EventToken AddAdShowFailed(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdShowFailed(eng::EventToken) override {}
    eng::EventToken AddAdHidden(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdHidden(eng::EventToken) override {}
    eng::EventToken AddAdClicked(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdClicked(eng::EventToken) override {}
    eng::EventToken AddAdRevenuePaid(sdk::AdRevenueHandler) override { return {}; }
    void RemoveAdRevenuePaid(eng::EventToken) override {}
};

class NoOpRewardedAdProvider final : public sdk::IRewardedAdProvider, private NoOpFullScreenEvents {
public:
    eng::Task<void> InitializeAsync() override { return eng::Task<void>::FromResult(); }
    bool CanShowAd(const std::string&) override { return false; }
    void ShowAd(const std::string&, const std::string&) override {}
    // Same path as the interstitial class, but the event is a member of each object, so a rewarded
    // failure does not reach interstitial subscribers.
    eng::Task<bool> LoadAdAsync(const std::string& adUnitId) override { return FailLoad(adUnitId); }

    eng::EventToken AddAdLoaded(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdLoaded(eng::EventToken) override {}
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler h) override { return adLoadFailed_.Add(std::move(h)); }
    void RemoveAdLoadFailed(eng::EventToken t) override { adLoadFailed_.Remove(t); }
    eng::EventToken AddAdShown(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdShown(eng::EventToken) override {}
    eng::EventToken AddAdShowFailed(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdShowFailed(eng::EventToken) override {}
    eng::EventToken AddAdHidden(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdHidden(eng::EventToken) override {}
    eng::EventToken AddAdClicked(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdClicked(eng::EventToken) override {}
    eng::EventToken AddAdRevenuePaid(sdk::AdRevenueHandler) override { return {}; }
    void RemoveAdRevenuePaid(eng::EventToken) override {}
    // Nothing is shown here, so no reward can be earned and the handler is not kept.
    eng::EventToken AddAdRewardEarned(sdk::AdRewardHandler) override { return {}; }
    void RemoveAdRewardEarned(eng::EventToken) override {}
};

// Does not use the full-screen base, as its load also takes a placement and a style; both are
// ignored.
class NoOpBannerAdProvider final : public sdk::IBannerAdProvider {
public:
    eng::Task<void> InitializeAsync() override { return eng::Task<void>::FromResult(); }
    bool CanShowAd(const std::string&) override { return false; }
    void ShowAd(const std::string&) override {}
    void HideAd(const std::string&) override {}
    void DestroyAd(const std::string&) override {}
    // Null rather than a default style, so callers have to check the pointer before reading it.
    std::shared_ptr<const sdk::IReadOnlyBannerStyle> GetAdStyle(const std::string&) override { return nullptr; }
    void SetAdStyle(const std::string&, const sdk::IReadOnlyBannerStyle&) override {}
    eng::Task<bool> LoadAdAsync(const std::string& adUnitId, const std::string&,
                                const sdk::IReadOnlyBannerStyle&) override;
    eng::RectInt GetAdRect(const std::string&) override { return {}; }

    eng::EventToken AddAdLoaded(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdLoaded(eng::EventToken) override {}
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler h) override { return adLoadFailed_.Add(std::move(h)); }
    void RemoveAdLoadFailed(eng::EventToken t) override { adLoadFailed_.Remove(t); }
    eng::EventToken AddAdClicked(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdClicked(eng::EventToken) override {}
    eng::EventToken AddAdRevenuePaid(sdk::AdRevenueHandler) override { return {}; }
    void RemoveAdRevenuePaid(eng::EventToken) override {}

private:
    eng::Event<NoOpBannerAdProvider, const sdk::AdInfoPtr&> adLoadFailed_;
};

}  // namespace ads
