/*
 * Supplies the fakes and helpers the mediation tests share. The fake vendor and the monitors write
 * into one CallLog handed to each of them, so their steps can be compared as a single sequence;
 * answers come from public fields that a test sets beforehand, or from callbacks it raises through
 * Fire. StartConfig and Advance move the world frame by frame, which keeps time under the test's
 * control.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/layer/AdWaterfallConfig.h"
#include "ads/layer/AdsLayerConfigs.h"
#include "ads/mediation/AdAnalytics.h"
#include "ads/monitors/AdMonitors.h"
#include "ads/vendors/MaxSdk.h"
#include "ads/vendors/Vendors.h"
#include "eng/testing/TestWorld.h"
#include "eng/trace/Trace.h"
#include "sdk/config/ConfigCatalog.h"
#include "sdk/config/ConfigInfo.h"
#include "sdk/config/ConfigService.h"
#include "sdk/core/ILogger.h"

namespace maxtest {

// A power of two, so it is exact in binary: 64 frames add up to exactly one second, with no drift
// over the long waits.
constexpr float kFrame = 1.0f / 64.0f;

/// One shared record of what happened, in order: the vendor's calls and the monitors' steps.
using CallLog = std::vector<std::string>;

/// A mediation vendor that records every call and answers only when the test raises its callbacks.
class RecordingMax final : public ads::vendors::IMaxSdk {
public:
    /// The test delivers the SDK's callbacks through the fake, as the SDK would.
    template <class Callback, class... Values>
    void Fire(const Callback& callback, Values&&... values) {
        // The values have to come in the order the callback declares, such as unit, error and ad
        // for a failed display.
        Deliver(callback, std::forward<Values>(values)...);
    }
    explicit RecordingMax(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

    // The units that the two Is...Ready calls report as ready. Loading doesn't add to it and
    // showing doesn't take from it or check it; a test fills it by hand.
    std::set<std::string> ready;
    // Applies to both full-screen formats and stays on until a test resets it.
    bool throwOnLoad = false;

    void SetExtraParameter(const std::string& key, const std::string& value) override {
        Log("SetExtraParameter(" + key + ", " + value + ")");
    }
    void SetUserId(const std::string& userId) override { Log("SetUserId(" + userId + ")"); }
    void SetHasUserConsent(bool consent) override {
        Log(std::string("SetHasUserConsent(") + (consent ? "true" : "false") + ")");
    }
    void InitializeSdk(const std::vector<std::string>& adUnitIds) override {
        std::string ids;
        // Joins with single spaces and puts none before the first: A and B give "[A B]", and an
        // empty list gives "[]".
        for (const auto& id : adUnitIds) ids += (ids.empty() ? "" : " ") + id;
        Log("InitializeSdk([" + ids + "])");
    }
    void SetInterstitialExtraParameter(const std::string& unit, const std::string& key,
                                       const std::string& value) override {
        Log("SetInterstitialExtraParameter(" + unit + ", " + key + ", " + value + ")");
    }
    void SetInterstitialLocalExtraParameter(const std::string& unit, const std::string& key,
                                            ads::vendors::VendorObjectPtr) override {
        // The object itself has no text form, so only the unit and the key are recorded.
        Log("SetInterstitialLocalExtraParameter(" + unit + ", " + key + ")");
    }
    void LoadInterstitial(const std::string& unit) override {
        // Throws before logging, so a refused load leaves no entry, as if the call had never
        // reached the service.
        if (throwOnLoad) throw std::runtime_error("the service refused the load");
        Log("LoadInterstitial(" + unit + ")");
    }
    bool IsInterstitialReady(const std::string& unit) override { return ready.count(unit) > 0; }
    void ShowInterstitial(const std::string& unit, const std::string& placement,
                          const std::string& customData) override {
        Log("ShowInterstitial(" + unit + ", " + placement + ", " + customData + ")");
    }
    void SetRewardedAdExtraParameter(const std::string& unit, const std::string& key,
                                     const std::string& value) override {
        Log("SetRewardedAdExtraParameter(" + unit + ", " + key + ", " + value + ")");
    }
    void SetRewardedAdLocalExtraParameter(const std::string& unit, const std::string& key,
                                          ads::vendors::VendorObjectPtr) override {
        Log("SetRewardedAdLocalExtraParameter(" + unit + ", " + key + ")");
    }
    void LoadRewardedAd(const std::string& unit) override {
        if (throwOnLoad) throw std::runtime_error("the service refused the load");
        Log("LoadRewardedAd(" + unit + ")");
    }
    bool IsRewardedAdReady(const std::string& unit) override { return ready.count(unit) > 0; }
    void ShowRewardedAd(const std::string& unit, const std::string& placement, const std::string& customData) override {
        Log("ShowRewardedAd(" + unit + ", " + placement + ", " + customData + ")");
    }
    void CreateBanner(const std::string& unit, ads::vendors::MaxBannerPosition) override {
        // The one banner call that is recorded. The others below do nothing, so banner traffic
        // can't disturb an exact comparison of the log.
        Log("CreateBanner(" + unit + ")");
    }
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerLocalExtraParameter(const std::string&, const std::string&, ads::vendors::VendorObjectPtr) override {}
    void SetBannerPlacement(const std::string&, const std::optional<std::string>&) override {}
    void SetBannerCustomData(const std::string&, const std::string&) override {}
    void SetBannerBackgroundColor(const std::string&, const eng::Color&) override {}
    void UpdateBannerPosition(const std::string&, ads::vendors::MaxBannerPosition) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void DestroyBanner(const std::string&) override {}
    ads::vendors::MaxRect GetBannerLayout(const std::string&) override { return {}; }
    float GetScreenDensity() override { return 2.0f; }
    void StopBannerAutoRefresh(const std::string&) override {}
    void StartBannerAutoRefresh(const std::string&) override {}

    /// How many recorded calls start with `prefix`.
    int Count(const std::string& prefix) const {
        int n = 0;
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        // "InitializeSdk" counts the call with any arguments, while "InitializeSdk([])" counts
        // just the one with an empty list. The monitors' and subscribers' entries are searched
        // too, as they share the log.
        for (const auto& call : *log_) n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

private:
    void Log(std::string call) { log_->push_back(std::move(call)); }
    // Shared with the test and the monitors, and dereferenced without a check, so it must not be
    // null.
    std::shared_ptr<CallLog> log_;
};

/// The service's ad information for a unit shown under a placement.
inline ads::vendors::MaxAdInfo VendorAd(const std::string& unit, const std::string& placement = "") {
    // Fields that aren't set here keep their defaults. The placement is left empty for loads,
    // which belong to none.
    ads::vendors::MaxAdInfo info;
    info.AdUnitIdentifier = unit;
    info.Placement = placement;
    info.NetworkName = "TestNetwork";
    return info;
}

// One fixed error, used for failed loads and failed displays alike.
inline ads::vendors::MaxErrorInfo NoFill() {
    ads::vendors::MaxErrorInfo error;
    error.Code = 204;
    error.Message = "No fill";
    return error;
}

/// A logger that keeps its lines.
class RecordingLogger final : public sdk::ILogger {
public:
    struct Line {
        sdk::LogLevel level;
        std::string message;
        // Only records that an exception came with the line; neither its type nor its text is
        // kept.
        bool withException;
    };
    std::vector<Line> lines;
    void Log(sdk::LogLevel level, std::string_view message, const void*, std::exception_ptr exception) override {
        // The text is copied, because a string_view may point to memory that is gone once the call
        // returns. The context pointer is dropped.
        lines.push_back({level, std::string(message), exception != nullptr});
    }
    int Count(sdk::LogLevel level, const std::string& message) const {
        int n = 0;
        // Needs the same level and the whole message, not just a prefix as in RecordingMax::Count.
        for (const auto& line : lines) n += line.level == level && line.message == message ? 1 : 0;
        return n;
    }
    int CountLevel(sdk::LogLevel level) const {
        int n = 0;
        for (const auto& line : lines) n += line.level == level ? 1 : 0;
        return n;
    }
};

/// The SDK's analytics as the tests drive them: ready when the test says so (or at once), a fixed user id.
class FakeExternalAnalytics final : public ads::max::IExternalAnalytics {
public:
    bool readyAtOnce = true;
    bool failInitialize = false;
    // Used only while readyAtOnce is false: Initialize then hands out this task, and the start
    // stays pending until the test completes it.
    eng::TaskCompletionSource<void> ready;

    // The handler is dropped and an empty token returned, so banner data never becomes invalid in
    // these tests.
    eng::EventToken AddCustomBannerDataInvalidated(std::function<void()>) override { return {}; }
    void RemoveCustomBannerDataInvalidated(eng::EventToken) override {}
    std::string UserId() const override { return "player-42"; }
    eng::Task<void> Initialize() override {
        // Checked first, so it wins over readyAtOnce. It throws from the call itself instead of
        // returning a faulted task, which makes the caller handle a failure before any task
        // exists.
        if (failInitialize) throw std::runtime_error("the analytics cannot start");
        if (readyAtOnce) return eng::Task<void>::FromResult();
        return ready.GetTask();
    }
    void TrackEvent(const sdk::analytics::AnalyticsEvent&) override {}
    std::string GetCustomFullScreenAdDataFor(const std::string& unit, const std::string& placement) override {
        // Carries both arguments, so that a mix-up of unit and placement shows in the log: U1 and
        // EndLevel give {"unit":"U1","placement":"EndLevel"}.
        return "{\"unit\":\"" + unit + "\",\"placement\":\"" + placement + "\"}";
    }
    std::string GetCustomBannerDataFor(const std::string&, const std::string&) override { return "{}"; }
};

/// A monitor of every full-screen format that writes its steps into the call log and answers as set.
class RecordingMonitor final : public ads::IInterstitialAdMonitor, public ads::IRewardedAdMonitor {
public:
    RecordingMonitor(std::string name, std::shared_ptr<CallLog> log) : name_(std::move(name)), log_(std::move(log)) {}
    // The answers to ValidateAdLoadAsync and ValidateAdCanShow. They are kept per monitor, so a
    // test can have one refuse while the other agrees.
    bool valid = true;
    bool mayShow = true;

    eng::Task<void> Initialize() override {
        log_->push_back(name_ + ".Initialize");
        return eng::Task<void>::FromResult();
    }
    eng::Task<void> BeforeAdLoadAsync(const std::string& unit) override {
        log_->push_back(name_ + ".BeforeAdLoadAsync(" + unit + ")");
        // Already completed, as are the other tasks here, so the provider can go on within the
        // same call and the whole sequence is in the log when it returns.
        return eng::Task<void>::FromResult();
    }
    eng::Task<bool> ValidateAdLoadAsync(const std::string& unit) override {
        log_->push_back(name_ + ".ValidateAdLoadAsync(" + unit + ")");
        return eng::Task<bool>::FromResult(valid);
    }
    bool ValidateAdCanShow(const std::string& unit) override {
        log_->push_back(name_ + ".ValidateAdCanShow(" + unit + ")");
        return mayShow;
    }
    void AdLoadConsumed(const std::string& unit) override { log_->push_back(name_ + ".AdLoadConsumed(" + unit + ")"); }

private:
    std::string name_;
    std::shared_ptr<CallLog> log_;
};

// Serves a fixed text as the catalog. It always has a value, so even an empty text counts as a
// catalog and not as a missing one.
class TextCatalog final : public sdk::configuration::ICatalogProvider {
public:
    explicit TextCatalog(std::string text) : text_(std::move(text)) {}
    std::optional<std::string> GetCatalog() override { return text_; }

private:
    std::string text_;
};

/// The shipped full-screen waterfalls.
inline std::string ShippedCatalog() {
    // The high-value unit comes first in each waterfall, and the order is kept in what the service
    // is told. The default units leave IsHighValue out.
    return R"({
      "sdk-ads-interstitial-waterfall": {"Ads": [{"AdUnitId": "IS_HighValue_01", "IsHighValue": true},
                                                 {"AdUnitId": "IS_Default_01"}]},
      "sdk-ads-rewarded-waterfall": {"Ads": [{"AdUnitId": "RV_HighValue_01", "IsHighValue": true},
                                             {"AdUnitId": "RV_Default_01"}]}
    })";
}

/// A configuration service over `catalog`, initialised in `world`.
inline std::shared_ptr<sdk::configuration::ConfigService> StartConfig(eng::World& world, const std::string& catalog) {
    // Comes before the service is initialised, so that the ads configurations are known when the
    // catalog is read.
    ads::RegisterAdsLayerConfigs();
    auto service = std::make_shared<sdk::configuration::ConfigService>(
        std::make_shared<TextCatalog>(catalog), std::vector<std::shared_ptr<sdk::configuration::IPatchSource>>{});
    eng::Task<void> started = service->Initialize();
    // Gives the start at most 16 frames, a quarter of a second of world time, so one that hangs
    // fails the check below instead of looping forever.
    for (int i = 0; i < 16 && !started.IsCompleted(); ++i) world.StepFrame(kFrame);
    // A failed expectation marks the test as failed but doesn't stop it; the service is returned
    // either way.
    EXPECT_TRUE(started.IsCompleted() && !started.IsFaulted());
    return service;
}

/// Steps frames of `kFrame` until `seconds` of real time have passed.
inline void Advance(eng::World& world, double seconds) {
    // The end is measured from now, so earlier frames don't matter. The tiny tolerance keeps a
    // rounding error in the sum from costing an extra frame. Half a second takes 32 frames; 0.01 s
    // takes one whole frame, so the overshoot stays below 1/64 s. Zero or less steps nothing.
    const double end = world.Time().realtime + seconds - 1e-9;
    while (world.Time().realtime < end) world.StepFrame(kFrame);
}

}  // namespace maxtest
