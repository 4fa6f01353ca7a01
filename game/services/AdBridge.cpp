#include "game/services/AdBridge.h"

#include "ads/vendors/Vendors.h"
#include "sdk/bridge/QuorlVantle.h"
#include "sdk/core/BannerData.h"

namespace game {

namespace {
sdk::QuorlBridge& Bridge() { return sdk::QuorlVantle::Bridge(); }
}  // namespace

bool SdkAdBridge::IsInitialized() const { return Bridge().IsInitialized(); }
bool SdkAdBridge::IsRewardedVideoAdAvailable() const { return Bridge().IsRewardedVideoAdAvailable(""); }
bool SdkAdBridge::IsHighValueRewardedVideoAdAvailable() const { return Bridge().IsHighValueRewardedVideoAdAvailable(); }
void SdkAdBridge::ShowRewardedVideoAd(const std::string& placementName) {
    Bridge().ShowRewardedVideoAd(placementName, "");
}
void SdkAdBridge::ShowHighValueRewardedVideoAd(const std::string& placementName) {
    Bridge().ShowHighValueRewardedVideoAd(placementName);
}
bool SdkAdBridge::IsInterstitialAvailable() const { return Bridge().IsInterstitialAvailable(""); }
bool SdkAdBridge::IsHighValueInterstitialAvailable() const { return Bridge().IsHighValueInterstitialAvailable(); }
void SdkAdBridge::ShowInterstitial(const std::string& placementName) { Bridge().ShowInterstitial(placementName, ""); }
void SdkAdBridge::ShowHighValueInterstitial(const std::string& placementName) {
    Bridge().ShowHighValueInterstitial(placementName);
}
void SdkAdBridge::LoadHighValueInterstitial() { Bridge().LoadHighValueInterstitial(); }
void SdkAdBridge::LoadHighValueRewardedVideoAd() { Bridge().LoadHighValueRewardedVideoAd(); }
// The size, placement id and colour are not used by the bridge; the standard banner with none is asked for.
void SdkAdBridge::LoadBanner(int position) {
    Bridge().LoadBanner(sdk::bridge::BannerSize::BANNER, static_cast<sdk::bridge::BannerPosition>(position), "",
                        eng::Color{0, 0, 0, 0});
}
void SdkAdBridge::ShowBanner() { Bridge().ShowBanner(""); }
void SdkAdBridge::HideBanner() { Bridge().HideBanner(""); }
void SdkAdBridge::SetBannerPosition(int position) {
    Bridge().SetBannerPosition(static_cast<sdk::bridge::BannerPosition>(position), "");
}

ads::vendors::IMaxSdk* SdkAdBridge::Mediation() const {
    // The vendors are installed with the ads layer; before it is built there is no mediation service to ask.
    if (!Bridge().Adverts()) return nullptr;
    return &ads::vendors::Max();
}

}  // namespace game
