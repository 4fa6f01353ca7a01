#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sdk/core/analytics/AdEvent.h"
#include "sdk/core/analytics/RewardedAdEvent.h"

// The ad tracker's events of the formats' providers (category "ad_event"): one class per fact, named by its
// class name, carrying placement, ad type, impression id (none) and, for full-screen formats, the level id.
namespace sdk::analytics {

/// A banner event: no level.
class BannerAdEvent : public AdEvent {
public:
    explicit BannerAdEvent(std::string placementName) : AdEvent(std::move(placementName), "banner", std::nullopt) {}

protected:
    void WriteProperties(eng::Json& data) const override {
        data["placement_name"] = PlacementName;
        data["ad_type"] = AdType;
        data["impression_id"] = ImpressionId ? eng::Json(*ImpressionId) : eng::Json(nullptr);
    }
};

class InterstitialAdEvent : public AdEvent {
public:
    InterstitialAdEvent(std::string placementName, std::optional<int32_t> levelId)
        : AdEvent(std::move(placementName), "interstitial", levelId) {}
};

/// A class name given as a template argument.
template <size_t N>
struct AdEventClassName {
    char text[N];
    constexpr AdEventClassName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view View() const { return {text, N - 1}; }
};

template <class Base, AdEventClassName Name>
class NamedAdEvent final : public Base {
public:
    using Base::Base;

protected:
    std::string_view ClassName() const override { return Name.View(); }
};

/// A first-time event: it also tells the gameplay seconds played when it happened.
template <class Base, AdEventClassName Name>
class FirstTimeAdEvent final : public Base {
public:
    FirstTimeAdEvent(std::string placementName, std::optional<int32_t> levelId, int64_t gameplaySeconds)
        : Base(std::move(placementName), levelId), GameplaySeconds(gameplaySeconds) {}
    int64_t GameplaySeconds;

protected:
    std::string_view ClassName() const override { return Name.View(); }
    void WriteProperties(eng::Json& data) const override {
        Base::WriteProperties(data);
        data["gameplay_seconds"] = GameplaySeconds;
    }
};

using BannerAdClicked = NamedAdEvent<BannerAdEvent, "BannerAdClicked">;
using BannerAdLoadFailed = NamedAdEvent<BannerAdEvent, "BannerAdLoadFailed">;
using InterstitialAdReady = NamedAdEvent<InterstitialAdEvent, "InterstitialAdReady">;
using InterstitialAdLoadFailed = NamedAdEvent<InterstitialAdEvent, "InterstitialAdLoadFailed">;
using InterstitialAdShowSucceeded = NamedAdEvent<InterstitialAdEvent, "InterstitialAdShowSucceeded">;
using InterstitialAdShowFailed = NamedAdEvent<InterstitialAdEvent, "InterstitialAdShowFailed">;
using InterstitialAdClicked = NamedAdEvent<InterstitialAdEvent, "InterstitialAdClicked">;
using InterstitialAdClosed = NamedAdEvent<InterstitialAdEvent, "InterstitialAdClosed">;
using InterstitialAdFirstWatchedEver = FirstTimeAdEvent<InterstitialAdEvent, "InterstitialAdFirstWatchedEver">;
using RewardedAdOpened = NamedAdEvent<RewardedAdEvent, "RewardedAdOpened">;
using RewardedAdShowFailed = NamedAdEvent<RewardedAdEvent, "RewardedAdShowFailed">;
using RewardedAdClosed = NamedAdEvent<RewardedAdEvent, "RewardedAdClosed">;
using RewardedAdTaken = NamedAdEvent<RewardedAdEvent, "RewardedAdTaken">;
using RewardedAdFirstTakenSession = FirstTimeAdEvent<RewardedAdEvent, "RewardedAdFirstTakenSession">;
using RewardedAdFirstTakenEver = FirstTimeAdEvent<RewardedAdEvent, "RewardedAdFirstTakenEver">;

}  // namespace sdk::analytics
