#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/vendors/AppHarbrSdk.h"
#include "ads/vendors/MaxSdk.h"
#include "ads/vendors/VendorCalls.h"
#include "ads/vendors/VendorScript.h"

// The in-process ad-quality service: it judges every ad the mediation service loads for a watched unit, as the
// vendor script says, and records every call and callback.
namespace ads::vendors {

class SimulatedAppHarbrSdk : public IAppHarbrSdk {
public:
    /// Follows the loads of `mediation` (none: only `MediationAdLoaded` brings ads to judge).
    explicit SimulatedAppHarbrSdk(VendorScriptPtr script = VendorScript::ForWorld(),
                                  std::shared_ptr<IMaxSdk> mediation = nullptr);
    ~SimulatedAppHarbrSdk() override;
    SimulatedAppHarbrSdk(const SimulatedAppHarbrSdk&) = delete;
    SimulatedAppHarbrSdk& operator=(const SimulatedAppHarbrSdk&) = delete;

    void Initialize(AppHarbrAdSdk adSdk, const AppHarbrConfig& config) override;
    void WatchInterstitial(const std::string& adUnitId) override;
    void WatchRewarded(const std::string& adUnitId) override;
    void WatchBanner(const std::string& adUnitId, const std::string& position) override;
    void UnwatchBanner(const std::string& adUnitId) override;
    AppHarbrAdState GetInterstitialAdState(const std::string& adUnitId) override;
    AppHarbrAdState GetRewardedAdState(const std::string& adUnitId) override;

    /// The mediation service loaded an ad of `adUnitId`: once started, a watched unit gets the script's next
    /// verdict after its latency.
    void MediationAdLoaded(const std::string& adUnitId, const std::string& network);

    /// Every call and callback so far (the `vendor` trace records of "adQuality", kept for tests).
    const VendorRecorder& CallLog() const { return recorder_; }
    VendorRecorder& CallLog() { return recorder_; }
    bool IsWatching(const std::string& adUnitId) const;

private:
    struct Unit {
        bool watched = false;
        size_t verdicts = 0;
        // The latest verdict's state, answered at show unless the script fixes one.
        AppHarbrAdState state = AppHarbrAdState::Unknown;
        // The answer last recorded for the state question: only a change is recorded.
        std::optional<AppHarbrAdState> lastAnswer;
    };

    void Watch(const char* call, const std::string& adUnitId, const std::string* position);
    AppHarbrAdState StateAtShow(const char* call, const std::string& adUnitId);

    VendorScriptPtr script_;
    VendorRecorder recorder_{"adQuality"};
    std::shared_ptr<IMaxSdk> mediation_;
    eng::EventToken interstitialLoaded_, rewardedLoaded_, bannerLoaded_;
    bool started_ = false;
    std::map<std::string, Unit, std::less<>> units_;
};

}  // namespace ads::vendors
