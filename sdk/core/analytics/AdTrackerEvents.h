#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "sdk/core/analytics/AdEvent.h"
#include "sdk/core/analytics/RewardedAdEvent.h"

// The ad tracker's events of the formats' providers (category "ad_event"): one class per fact, named by its
// class name, carrying placement, ad type, impression id (none) and, for full-screen formats, the level id.
namespace sdk::analytics {

/// A banner event: no level.
class BannerAdEvent : public AdEvent {
public:
    explicit BannerAdEvent(std::string placementName) : AdEvent(std::move(placementName), "banner", std::nullopt) {}
    /// Banner forms name neither placement nor level.
    DesignEventForm FormFor(std::string_view prefix, double value = 0) const { return {std::string(prefix), value}; }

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
    /// `prefix` + ":{placement}:{level}".
    DesignEventForm FormFor(std::string_view prefix, double value = 0) const {
        return {std::string(prefix) + ":" + PlacementName + ":" + std::to_string(LevelId.value_or(0)), value};
    }
};

/// A class name given as a template argument.
template <size_t N>
struct AdEventClassName {
    char text[N];
    constexpr AdEventClassName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view View() const { return {text, N - 1}; }
};

/// An event named `Name` whose design event is `Design` in its format's form.
template <class Base, AdEventClassName Name, AdEventClassName Design>
class NamedAdEvent final : public Base {
public:
    using Base::Base;
    AdEvent::DesignEventForm ToDesignEvent() const override { return this->FormFor(Design.View()); }

protected:
    std::string_view ClassName() const override { return Name.View(); }
};

/// A first-time event: it also tells the gameplay seconds played when it happened, which are its design value.
/// A rewarded form is `Design` + placement; an interstitial one `Design` + ":{placement}:{level}".
template <class Base, AdEventClassName Name, AdEventClassName Design>
class FirstTimeAdEvent final : public Base {
public:
    FirstTimeAdEvent(std::string placementName, std::optional<int32_t> levelId, int64_t gameplaySeconds)
        : Base(std::move(placementName), levelId), GameplaySeconds(gameplaySeconds) {}
    int64_t GameplaySeconds;

    AdEvent::DesignEventForm ToDesignEvent() const override {
        const auto seconds = static_cast<double>(GameplaySeconds);
        if constexpr (std::is_same_v<Base, RewardedAdEvent>)
            return {std::string(Design.View()) + this->PlacementName, seconds};
        else
            return this->FormFor(Design.View(), seconds);
    }

protected:
    std::string_view ClassName() const override { return Name.View(); }
    void WriteProperties(eng::Json& data) const override {
        Base::WriteProperties(data);
        data["gameplay_seconds"] = GameplaySeconds;
    }
};

using BannerAdClicked = NamedAdEvent<BannerAdEvent, "BannerAdClicked", "Banners:Clicked">;
using BannerAdLoadFailed = NamedAdEvent<BannerAdEvent, "BannerAdLoadFailed", "Banners:LoadFailed">;
using InterstitialAdReady = NamedAdEvent<InterstitialAdEvent, "InterstitialAdReady", "Interstitials:Ready">;
using InterstitialAdLoadFailed =
    NamedAdEvent<InterstitialAdEvent, "InterstitialAdLoadFailed", "Interstitials:LoadFailed">;
using InterstitialAdShowSucceeded =
    NamedAdEvent<InterstitialAdEvent, "InterstitialAdShowSucceeded", "Interstitials:ShowSucceeded">;
using InterstitialAdShowFailed =
    NamedAdEvent<InterstitialAdEvent, "InterstitialAdShowFailed", "Interstitials:ShowFailed">;
using InterstitialAdClicked = NamedAdEvent<InterstitialAdEvent, "InterstitialAdClicked", "Interstitials:Clicked">;
using InterstitialAdClosed = NamedAdEvent<InterstitialAdEvent, "InterstitialAdClosed", "Interstitials:Closed">;
using InterstitialAdFirstWatchedEver =
    FirstTimeAdEvent<InterstitialAdEvent, "InterstitialAdFirstWatchedEver", "Interstitials:FirstWatched">;
using RewardedAdOpened = NamedAdEvent<RewardedAdEvent, "RewardedAdOpened", "Rewarded:Opened">;
using RewardedAdShowFailed = NamedAdEvent<RewardedAdEvent, "RewardedAdShowFailed", "Rewarded:Failed">;
using RewardedAdClosed = NamedAdEvent<RewardedAdEvent, "RewardedAdClosed", "Rewarded:Closed">;
using RewardedAdTaken = NamedAdEvent<RewardedAdEvent, "RewardedAdTaken", "Rewarded:Taken">;
using RewardedAdFirstTakenSession =
    FirstTimeAdEvent<RewardedAdEvent, "RewardedAdFirstTakenSession", "Rewarded:FirstWatchedSession:">;
using RewardedAdFirstTakenEver =
    FirstTimeAdEvent<RewardedAdEvent, "RewardedAdFirstTakenEver", "Rewarded:FirstWatched:">;

}  // namespace sdk::analytics
