/*
 * Answers availability queries from public flags and records each command as text instead of
 * showing or loading an ad. A test installs it with FakeAds, sets the flags, drives the manager
 * and then reads the calls in order. It reports no ad result back.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/services/AdBridge.h"
#include "game/services/AdManager.h"

namespace support {

/// The SDK bridge's ad operations as a test sets them: initialised, with what is available, and every call the
/// facade made, in order ("ShowRewardedVideoAd:MultiplyX3", "HideBanner", ...).
class FakeAdBridge final : public game::IAdBridge {
public:
    // The default is a ready bridge with no ad available, so a test turns on just the kinds it
    // needs.
    bool initialized = true;
    bool rewarded = false;
    bool highValueRewarded = false;
    bool interstitial = false;
    bool highValueInterstitial = false;
    std::vector<std::string> calls;

    bool IsInitialized() const override { return initialized; }
    // Both flags must hold: with rewarded true but initialized false the answer is still false.
    bool IsRewardedVideoAdAvailable() const override { return initialized && rewarded; }
    bool IsHighValueRewardedVideoAdAvailable() const override { return initialized && highValueRewarded; }
    // Recorded whatever the flags say, and showing does not use up the availability.
    void ShowRewardedVideoAd(const std::string& p) override { calls.push_back("ShowRewardedVideoAd:" + p); }
    void ShowHighValueRewardedVideoAd(const std::string& p) override {
        calls.push_back("ShowHighValueRewardedVideoAd:" + p);
    }
    bool IsInterstitialAvailable() const override { return initialized && interstitial; }
    bool IsHighValueInterstitialAvailable() const override { return initialized && highValueInterstitial; }
    void ShowInterstitial(const std::string& p) override { calls.push_back("ShowInterstitial:" + p); }
    void ShowHighValueInterstitial(const std::string& p) override { calls.push_back("ShowHighValueInterstitial:" + p); }
    void LoadHighValueInterstitial() override { calls.push_back("LoadHighValueInterstitial"); }
    void LoadHighValueRewardedVideoAd() override { calls.push_back("LoadHighValueRewardedVideoAd"); }
    void LoadBanner(int position) override {
        // Any position other than kBannerTop is recorded as BOTTOM.
        calls.push_back(position == kBannerTop ? "LoadBanner:TOP" : "LoadBanner:BOTTOM");
    }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    // The position is left out of the record.
    void SetBannerPosition(int position) override { calls.push_back("SetBannerPosition"); }
    ads::vendors::IMaxSdk* Mediation() const override { return nullptr; }
};

/// Puts a fake bridge under `ads` and gives it to the test.
inline std::shared_ptr<FakeAdBridge> FakeAds(game::AdManager& ads) {
    // Ownership is shared, so the test can change flags and read calls after installation.
    auto fake = std::make_shared<FakeAdBridge>();
    ads.SetBridge(fake);
    return fake;
}

}  // namespace support
