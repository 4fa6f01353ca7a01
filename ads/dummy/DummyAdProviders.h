#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ads/dummy/DummyAdRecords.h"
#include "ads/dummy/DummyPages.h"
#include "ads/monitors/EventSafeInvoker.h"
#include "eng/core/Event.h"
#include "sdk/ads/AdProviders.h"
#include "sdk/config/ConfigHandle.h"
#include "sdk/core/ILogger.h"

// Ad sources of the three formats that need no vendor: loads succeed after a set time (or as a tester answers a
// load prompt), and ads show as test pages whose buttons close them, fail them or grant the reward.
namespace ads::dummy {

/// Reads "sdk-ads-dummy" at the start of every load, taking a newer record when one came; the defaults while the
/// configuration service is not up.
class DummyAdsSettings {
public:
    explicit DummyAdsSettings(std::shared_ptr<sdk::ILogger> logger) : logger_(std::move(logger)) {}
    DummyAdsConfig Read();

private:
    std::shared_ptr<sdk::ILogger> logger_;
    std::shared_ptr<sdk::configuration::IConfigHandle<DummyAdsConfig>> handle_;
    bool warned_ = false;
};

/// What the two full-screen dummies share: the events they keep (clicks and revenue are never raised, so their
/// subscriptions are ignored with an empty token) and the load, which succeeds after the format's set time, or as a
/// tester answers its prompt.
template <class Provider>
class DummyFullScreenProvider : public Provider {
public:
    eng::Task<void> InitializeAsync() override { return eng::Task<void>::FromResult(); }
    bool CanShowAd(const std::string&) override { return isLoaded_; }
    eng::Task<bool> LoadAdAsync(const std::string& adUnitId) override { return Load(adUnitId); }

    eng::EventToken AddAdLoaded(sdk::AdInfoHandler handler) override { return loaded_.Add(std::move(handler)); }
    void RemoveAdLoaded(eng::EventToken token) override { loaded_.Remove(token); }
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler handler) override { return loadFailed_.Add(std::move(handler)); }
    void RemoveAdLoadFailed(eng::EventToken token) override { loadFailed_.Remove(token); }
    eng::EventToken AddAdShown(sdk::AdInfoHandler handler) override { return shown_.Add(std::move(handler)); }
    void RemoveAdShown(eng::EventToken token) override { shown_.Remove(token); }
    eng::EventToken AddAdShowFailed(sdk::AdInfoHandler handler) override { return showFailed_.Add(std::move(handler)); }
    void RemoveAdShowFailed(eng::EventToken token) override { showFailed_.Remove(token); }
    eng::EventToken AddAdHidden(sdk::AdInfoHandler handler) override { return hidden_.Add(std::move(handler)); }
    void RemoveAdHidden(eng::EventToken token) override { hidden_.Remove(token); }
    eng::EventToken AddAdClicked(sdk::AdInfoHandler) override { return {}; }
    void RemoveAdClicked(eng::EventToken) override {}
    eng::EventToken AddAdRevenuePaid(sdk::AdRevenueHandler) override { return {}; }
    void RemoveAdRevenuePaid(eng::EventToken) override {}

protected:
    using AdEvent = eng::Event<DummyFullScreenProvider, const sdk::AdInfoPtr&>;
    using LoadDuration = double (DummyAdsConfig::*)() const;

    /// `formatName` names the format on the load prompt; `loadDuration` reads the format's load time.
    DummyFullScreenProvider(std::string_view logCategory, const char* pagePath, const char* formatName,
                            LoadDuration loadDuration);

    /// A show's outcomes, raised for the two dummies' own shows.
    void NotifyShown(const sdk::AdInfoPtr& info) {
        EventSafeInvoker::SafeInvoke(*logger_, [&] { shown_.Invoke(info); });
    }
    void NotifyShowFailed(const sdk::AdInfoPtr& info) {
        EventSafeInvoker::SafeInvoke(*logger_, [&] { showFailed_.Invoke(info); });
    }
    void NotifyHidden(const sdk::AdInfoPtr& info) {
        EventSafeInvoker::SafeInvoke(*logger_, [&] { hidden_.Invoke(info); });
    }

    AdEvent loaded_, loadFailed_, shown_, showFailed_, hidden_;
    std::shared_ptr<sdk::ILogger> logger_;
    DummyAdsSettings settings_;
    const PageAsset* asset_;
    bool isLoaded_ = false;

private:
    eng::Task<bool> Load(std::string adUnitId);

    const char* formatName_;
    LoadDuration loadDuration_;
};

extern template class DummyFullScreenProvider<sdk::IInterstitialAdProvider>;
extern template class DummyFullScreenProvider<sdk::IRewardedAdProvider>;

class DummyInterstitialAdProvider final : public DummyFullScreenProvider<sdk::IInterstitialAdProvider> {
public:
    DummyInterstitialAdProvider();

    void ShowAd(const std::string& adId, const std::string& placementName) override;
};

class DummyRewardedAdProvider final : public DummyFullScreenProvider<sdk::IRewardedAdProvider> {
public:
    DummyRewardedAdProvider();

    /// Opens the page; its outcome comes when a button ends it: fail-to-show gives `AdShowFailed`; close gives
    /// `AdHidden`, and a granted reward `AdRewardEarned` just before it, as every rewarded source orders them.
    void ShowAd(const std::string& adId, const std::string& placementName) override;

    eng::EventToken AddAdRewardEarned(sdk::AdRewardHandler handler) override {
        return rewardEarned_.Add(std::move(handler));
    }
    void RemoveAdRewardEarned(eng::EventToken token) override { rewardEarned_.Remove(token); }

private:
    eng::Event<DummyRewardedAdProvider, const sdk::AdInfoPtr&, const sdk::AdRewardPtr&> rewardEarned_;
};

class DummyBannerAdProvider final : public sdk::IBannerAdProvider {
public:
    DummyBannerAdProvider();

    eng::Task<void> InitializeAsync() override;
    /// Whether a banner page exists (the unit is not looked at).
    bool CanShowAd(const std::string& adUnitId) override;
    void ShowAd(const std::string& adUnitId) override;
    void HideAd(const std::string& adUnitId) override;
    void DestroyAd(const std::string& adUnitId) override;
    std::shared_ptr<const sdk::IReadOnlyBannerStyle> GetAdStyle(const std::string& adUnitId) override;
    /// Lays the banner out anew; an unknown position throws std::out_of_range.
    void SetAdStyle(const std::string& adUnitId, const sdk::IReadOnlyBannerStyle& style) override;
    eng::Task<bool> LoadAdAsync(const std::string& adUnitId, const std::string& placementName,
                                const sdk::IReadOnlyBannerStyle& style) override;
    /// (0, 0, 0, 0) unless a banner is shown.
    eng::RectInt GetAdRect(const std::string& adUnitId) override;

    eng::EventToken AddAdLoaded(sdk::AdInfoHandler handler) override { return loaded_.Add(std::move(handler)); }
    void RemoveAdLoaded(eng::EventToken token) override { loaded_.Remove(token); }
    eng::EventToken AddAdLoadFailed(sdk::AdInfoHandler handler) override { return loadFailed_.Add(std::move(handler)); }
    void RemoveAdLoadFailed(eng::EventToken token) override { loadFailed_.Remove(token); }
    eng::EventToken AddAdClicked(sdk::AdInfoHandler handler) override { return clicked_.Add(std::move(handler)); }
    void RemoveAdClicked(eng::EventToken token) override { clicked_.Remove(token); }
    eng::EventToken AddAdRevenuePaid(sdk::AdRevenueHandler) override { return {}; }
    void RemoveAdRevenuePaid(eng::EventToken) override {}

    /// The current banner page, or null.
    DummyBannerAd* Page() const { return page_.Get(); }

private:
    eng::Task<bool> Load(std::string adUnitId, std::string placementName, sdk::BannerStyle style);

    using AdEvent = eng::Event<DummyBannerAdProvider, const sdk::AdInfoPtr&>;
    AdEvent loaded_, loadFailed_, clicked_;
    std::shared_ptr<sdk::ILogger> logger_;
    DummyAdsSettings settings_;
    const PageAsset* asset_ = nullptr;
    eng::Handle<DummyBannerAd> page_;
};

}  // namespace ads::dummy
