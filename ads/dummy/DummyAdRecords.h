#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sdk/ads/AdPayloads.h"
#include "sdk/config/ConfigAttribute.h"
#include "sdk/config/serialization/ConfigSerialization.h"

namespace ads::dummy {

/// "sdk-ads-dummy": how the dummy providers load. Durations are seconds; a negative (or not a number) one is 0.
struct DummyAdsConfig {
    static constexpr sdk::configuration::ConfigAttribute Attribute{.Id = "sdk-ads-dummy"};
    /// True: every load asks the tester through a load prompt; false: every load succeeds after its duration.
    bool ShowAdPrompts = false;
    float BannerLoadDurationInSeconds = 2;
    float InterstitialLoadDurationInSeconds = 2;
    float RewardedLoadDurationInSeconds = 3;

    static double NonNegative(float seconds) { return seconds > 0 ? static_cast<double>(seconds) : 0.0; }
    double BannerLoadDuration() const { return NonNegative(BannerLoadDurationInSeconds); }
    double InterstitialLoadDuration() const { return NonNegative(InterstitialLoadDurationInSeconds); }
    double RewardedLoadDuration() const { return NonNegative(RewardedLoadDurationInSeconds); }

    static void Describe(sdk::configuration::MemberTable<DummyAdsConfig>& m) {
        m.Add("ShowAdPrompts", &DummyAdsConfig::ShowAdPrompts)
            .Add("BannerLoadDurationInSeconds", &DummyAdsConfig::BannerLoadDurationInSeconds)
            .Add("InterstitialLoadDurationInSeconds", &DummyAdsConfig::InterstitialLoadDurationInSeconds)
            .Add("RewardedLoadDurationInSeconds", &DummyAdsConfig::RewardedLoadDurationInSeconds);
    }
};

/// Registers the dummies' config record.
void RegisterDummyAdsConfigs();

/// The dummies' ad: load events carry the unit and no placement, show events both.
class AdInfo final : public sdk::IAdInfo {
public:
    AdInfo(std::string adUnitId, std::string placementName)
        : adUnitId_(std::move(adUnitId)), placementName_(std::move(placementName)) {}
    const std::string& AdUnitId() const override { return adUnitId_; }
    const std::string& PlacementName() const override { return placementName_; }
    bool operator==(const AdInfo&) const = default;

private:
    std::string adUnitId_;
    std::string placementName_;
};

/// The reward a tester grants on the rewarded page.
class AdReward final : public sdk::IAdReward {
public:
    AdReward(std::string name, int32_t amount, std::string adPlacementName)
        : name_(std::move(name)), amount_(amount), adPlacementName_(std::move(adPlacementName)) {}
    const std::string& Name() const override { return name_; }
    int32_t Amount() const override { return amount_; }
    const std::string& AdPlacementName() const override { return adPlacementName_; }
    bool operator==(const AdReward&) const = default;

private:
    std::string name_;
    int32_t amount_;
    std::string adPlacementName_;
};

}  // namespace ads::dummy
