/*
 * Serves interstitial, rewarded and banner ads from locally built test pages. A load reads the
 * settings, then waits out the format's duration or asks a tester, and reports the result by
 * event. For the two full-screen formats a load only sets a flag; the page is created by the show,
 * which uses the flag up, so the next show needs another load. The banner works the other way
 * round: its load builds a hidden page, and show and hide merely toggle it. Page buttons come back
 * through listeners attached here, which raise the provider's own events through EventSafeInvoker.
 */
#include "ads/dummy/DummyAdProviders.h"

#include <cmath>

#include "ads/dummy/LoadAdPrompt.h"
#include "ads/monitors/EventSafeInvoker.h"
#include "eng/World.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "eng/task/MainThread.h"
#include "sdk/config/Config.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace ads::dummy {

namespace cat = sdk::logging::categories;

DummyAdsConfig DummyAdsSettings::Read() {
    // The handle is fetched on first use and then kept. While it is missing every call tries
    // again, so a provider built before the configuration service is up gets its settings at a
    // later load.
    if (!handle_ && sdk::configuration::Config::IsInitialized()) {
        try {
            handle_ = sdk::configuration::Config::GetHandle<DummyAdsConfig>();
        } catch (...) {
            logger_->LogError("Cannot read \"sdk-ads-dummy\"; the default load settings apply",
                              std::current_exception());
        }
    }
    if (!handle_) {
        // Logged once per settings object, however many loads run without a handle; the error
        // above is logged at each failed attempt.
        if (!warned_) logger_->LogWarning("Configuration not initialized: the default dummy load settings apply");
        warned_ = true;
        return DummyAdsConfig{};
    }
    handle_->UpdateConfig();
    const auto& record = handle_->Config();
    // Returned by value, so a load that waits afterwards keeps the settings it began with. A
    // handle without a record gives the defaults as well.
    return record ? *record : DummyAdsConfig{};
}

namespace {

/// Decides one load: the tester's answer on a prompt, or success after the duration.
eng::Task<bool> DecideLoad(bool prompt, std::string adUnitId, std::string adName, double duration) {
    // The strings are parameters by value because the coroutine may suspend: references to the
    // caller's strings could dangle by the time it resumes.
    if (prompt) co_return co_await LoadAdPromptContainer::Show(std::move(adUnitId), std::move(adName), duration);
    // A configured duration of -1 arrives here as 0 and skips the delay altogether.
    if (duration > 0) co_await eng::Delay{duration};
    co_return true;
}

/// A page's scene object, kept across scene loads as the dummies' pages overlay every scene.
template <class Page>
Page* CreatePage(const char* name) {
    eng::GameObject* object = eng::Objects::Create(name);
    eng::World::Current().DontDestroyOnLoad(object);
    return object->AddComponent<Page>();
}

void DestroyPage(eng::Component* page) {
    // Accepts null and pages already destroyed. The whole scene object goes, not just the page
    // component on it.
    if (page && page->IsAlive()) eng::Objects::Destroy(page->gameObject());
}

}  // namespace

// ---- full screen ----

template <class Provider>
DummyFullScreenProvider<Provider>::DummyFullScreenProvider(std::string_view logCategory, const char* pagePath,
                                                           const char* formatName, LoadDuration loadDuration)
    : logger_(sdk::LoggerFactory::Create(logCategory)),
      settings_(logger_),
      asset_(LoadPageAsset(pagePath)),
      formatName_(formatName),
      loadDuration_(loadDuration) {}

template <class Provider>
eng::Task<bool> DummyFullScreenProvider<Provider>::Load(std::string adUnitId) {
    // An ad that is already loaded answers at once: no wait, no prompt and no second loaded event.
    if (isLoaded_) co_return true;
    const DummyAdsConfig config = settings_.Read();
    // The member pointer picks the format's own duration: with the default settings 2 seconds for
    // the interstitial and 3 for the rewarded ad.
    const bool ok = co_await DecideLoad(config.ShowAdPrompts, adUnitId, formatName_, (config.*loadDuration_)());
    const sdk::AdInfoPtr info = std::make_shared<const AdInfo>(adUnitId, std::string());
    if (ok) {
        // Set before the event, so a listener that shows the ad straight from its loaded handler
        // finds it ready.
        isLoaded_ = true;
        EventSafeInvoker::SafeInvoke(*logger_, [&] { loaded_.Invoke(info); });
    } else {
        EventSafeInvoker::SafeInvoke(*logger_, [&] { loadFailed_.Invoke(info); });
    }
    co_return isLoaded_;
}

// The template's constructor and load are defined in this file, so the instantiations that the
// header declares extern have to be made here. A further provider interface would need its own
// line in both places.
template class DummyFullScreenProvider<sdk::IInterstitialAdProvider>;
template class DummyFullScreenProvider<sdk::IRewardedAdProvider>;

// ---- interstitial ----

DummyInterstitialAdProvider::DummyInterstitialAdProvider()
    : DummyFullScreenProvider(cat::DummyInterstitialAdProvider, "QuorlDummyAds/InterstitialAd", "Interstitial",
                              &DummyAdsConfig::InterstitialLoadDuration) {}

void DummyInterstitialAdProvider::ShowAd(const std::string& adId, const std::string& placementName) {
    auto info = std::make_shared<const AdInfo>(adId, placementName);
    // A show without a loaded ad or without a layout creates no page; the caller hears of it by
    // the event alone.
    if (!isLoaded_ || !asset_) {
        NotifyShowFailed(info);
        return;
    }
    DummyInterstitialAd* page = CreatePage<DummyInterstitialAd>("DummyInterstitialAd");
    page->SetAdInfo(info);
    // Nothing is torn down here, since the page destroys its own object right after raising this
    // event.
    page->FailedToShow.Add([this, info] { NotifyShowFailed(info); });
    // The listener keeps a handle, not the raw pointer: if the page can no longer be reached, the
    // teardown is skipped and the hidden event is still raised.
    page->Closed.Add([this, info, handle = eng::Handle<DummyInterstitialAd>(page)] {
        if (DummyInterstitialAd* p = handle.Get()) {
            p->ForgetOutcomeListeners();
            DestroyPage(p);
        }
        NotifyHidden(info);
    });
    // The load is used up. Clearing the flag before the shown event matters: a listener that
    // starts the next load there would otherwise be told that an ad is already loaded.
    isLoaded_ = false;
    NotifyShown(info);
}

// ---- rewarded ----

DummyRewardedAdProvider::DummyRewardedAdProvider()
    : DummyFullScreenProvider(cat::DummyRewardedAdProvider, "QuorlDummyAds/RewardedAd", "Rewarded",
                              &DummyAdsConfig::RewardedLoadDuration) {}

void DummyRewardedAdProvider::ShowAd(const std::string& adId, const std::string& placementName) {
    auto info = std::make_shared<const AdInfo>(adId, placementName);
    if (!isLoaded_ || !asset_) {
        NotifyShowFailed(info);
        return;
    }
    DummyRewardedAd* page = CreatePage<DummyRewardedAd>("DummyRewardedAd");
    page->SetAdInfo(info);
    // The show ends once, at the page's first outcome: then the provider lets go of the page.
    auto finish = [handle = eng::Handle<DummyRewardedAd>(page)] {
        if (DummyRewardedAd* p = handle.Get()) {
            p->ForgetOutcomeListeners();
            DestroyPage(p);
        }
    };
    page->FailedToShow.Add([this, info, finish] {
        NotifyShowFailed(info);
        finish();
    });
    page->Closed.Add([this, info, finish, handle = eng::Handle<DummyRewardedAd>(page)] {
        // The reward before the close: whoever waits for the show's result takes the first one it hears.
        sdk::AdRewardPtr reward;
        // The grant button stores the reward before it closes the page, so it can be read here.
        // After a plain close it is null, and only the hidden event is raised.
        if (DummyRewardedAd* p = handle.Get()) reward = p->Reward();
        if (reward) EventSafeInvoker::SafeInvoke(*logger_, [&] { rewardEarned_.Invoke(sdk::AdInfoPtr(info), reward); });
        NotifyHidden(info);
        finish();
    });
    isLoaded_ = false;
    NotifyShown(info);
}

// ---- banner ----

DummyBannerAdProvider::DummyBannerAdProvider()
    : logger_(sdk::LoggerFactory::Create(cat::DummyBannerAdProvider)), settings_(logger_) {}

eng::Task<void> DummyBannerAdProvider::InitializeAsync() {
    // Looked up here and not in the constructor, as the full-screen providers do, so a banner load
    // that completes before initialization finds no layout and fails.
    asset_ = LoadPageAsset("QuorlDummyAds/BannerAd");
    return eng::Task<void>::FromResult();
}

// A loaded but hidden banner counts too.
bool DummyBannerAdProvider::CanShowAd(const std::string&) { return page_.Get() != nullptr; }

eng::Task<bool> DummyBannerAdProvider::LoadAdAsync(const std::string& adUnitId, const std::string& placementName,
                                                   const sdk::IReadOnlyBannerStyle& style) {
    // The style comes as a reference to an interface, so it is copied before the load can suspend.
    return Load(adUnitId, placementName, sdk::BannerStyle(style));
}

eng::Task<bool> DummyBannerAdProvider::Load(std::string adUnitId, std::string placementName, sdk::BannerStyle style) {
    const DummyAdsConfig config = settings_.Read();
    const bool ok = co_await DecideLoad(config.ShowAdPrompts, adUnitId, "Banner", config.BannerLoadDuration());
    const sdk::AdInfoPtr info = std::make_shared<const AdInfo>(adUnitId, placementName);
    // Tested after the wait, so a missing layout is also reported only once the duration has
    // passed or the tester has answered.
    if (!ok || !asset_) {
        EventSafeInvoker::SafeInvoke(*logger_, [&] { loadFailed_.Invoke(info); });
        co_return false;
    }
    DummyBannerAd* page = CreatePage<DummyBannerAd>("DummyBannerAd");
    page->SetAdUnitId(adUnitId);
    // Clicks carry the unit and placement of the load that built this page, as the listener keeps
    // that info.
    page->BannerClicked.Add([this, info] { EventSafeInvoker::SafeInvoke(*logger_, [&] { clicked_.Invoke(info); }); });
    page->gameObject()->SetActive(false);
    try {
        // An unknown position throws. The page survives scene loads and page_ does not refer to it
        // yet, so without the teardown below it would stay behind.
        page->SetBannerStyle(style);
    } catch (...) {
        DestroyPage(page);
        throw;
    }
    // Stored once the style is applied and before the loaded event, so a listener can call ShowAd
    // at once.
    page_ = page;
    EventSafeInvoker::SafeInvoke(*logger_, [&] { loaded_.Invoke(info); });
    co_return true;
}

void DummyBannerAdProvider::ShowAd(const std::string&) {
    DummyBannerAd* page = page_.Get();
    // Showing a shown banner does nothing, so the trace gets a record only when the state changes.
    if (!page || page->gameObject()->activeSelf()) return;
    page->gameObject()->SetActive(true);
    TraceDummyAd("show", kBannerFormat, page->Unit());
}

void DummyBannerAdProvider::HideAd(const std::string&) {
    DummyBannerAd* page = page_.Get();
    if (!page || !page->gameObject()->activeSelf()) return;
    page->gameObject()->SetActive(false);
    TraceDummyAd("hide", kBannerFormat, page->Unit());
}

void DummyBannerAdProvider::DestroyAd(const std::string&) {
    DummyBannerAd* page = page_.Get();
    if (!page) return;
    // Traced first, while the page is there to name its unit.
    TraceDummyAd("destroy", kBannerFormat, page->Unit());
    DestroyPage(page);
    page_ = nullptr;
}

std::shared_ptr<const sdk::IReadOnlyBannerStyle> DummyBannerAdProvider::GetAdStyle(const std::string&) {
    DummyBannerAd* page = page_.Get();
    if (!page) return nullptr;
    // A copy, which later style changes do not alter and which outlives the page.
    return std::make_shared<const sdk::BannerStyle>(page->Style());
}

void DummyBannerAdProvider::SetAdStyle(const std::string&, const sdk::IReadOnlyBannerStyle& style) {
    // Without a banner the style is dropped, not kept for the next load.
    if (DummyBannerAd* page = page_.Get()) page->SetBannerStyle(style);
}

eng::RectInt DummyBannerAdProvider::GetAdRect(const std::string&) {
    const DummyBannerAd* page = page_.Get();
    // Stricter than the check in ShowAd: a banner under an inactive parent has no rectangle
    // either.
    if (!page || !page->gameObject()->activeInHierarchy()) return {};
    const eng::Rect r = page->BannerRect();
    // Halves to even, the default rounding mode.
    auto round = [](float v) { return static_cast<int32_t>(std::nearbyint(v)); };
    // Each value is rounded on its own: 10.5 becomes 10 and 11.5 becomes 12.
    return {round(r.x), round(r.y), round(r.width), round(r.height)};
}

}  // namespace ads::dummy
