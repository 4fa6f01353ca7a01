#pragma once

#include <optional>
#include <string>

#include "eng/core/Event.h"

// The ad-quality service's SDK surface. Callbacks are posted to the main thread.
namespace ads::vendors {

enum class AppHarbrAdSdk { Max = 20 };
enum class AppHarbrAdState { Unknown = 0, Verified = 1, Blocked = 2, Reported = 3 };

struct AppHarbrConfig {
    std::string AndroidKey;
    std::string IosKey;
    bool IsDebug = false;
};

/// A verdict's incident data; the monitors read only the unit.
struct AppHarbrIncident {
    std::string AdUnitId;
    std::string Network;
};

class IAppHarbrSdk {
public:
    virtual ~IAppHarbrSdk() = default;

    /// The end of `Initialize`: an error text, or none on success.
    eng::Event<IAppHarbrSdk, const std::optional<std::string>&> InitializationCompleted;
    eng::Event<IAppHarbrSdk, const AppHarbrIncident&> AdAnalyzed;
    eng::Event<IAppHarbrSdk, const AppHarbrIncident&> AdBlocked;

protected:
    /// An implementation delivers the SDK's callbacks (those above) through this.
    template <class... Args, class... Values>
    static void Deliver(const eng::Event<IAppHarbrSdk, Args...>& callback, Values&&... values) {
        callback.Invoke(std::forward<Values>(values)...);
    }

public:
    virtual void Initialize(AppHarbrAdSdk adSdk, const AppHarbrConfig& config) = 0;
    virtual void WatchInterstitial(const std::string& adUnitId) = 0;
    virtual void WatchRewarded(const std::string& adUnitId) = 0;
    /// `position` is "TopCenter" or "BottomCenter".
    virtual void WatchBanner(const std::string& adUnitId, const std::string& position) = 0;
    virtual void UnwatchBanner(const std::string& adUnitId) = 0;
    virtual AppHarbrAdState GetInterstitialAdState(const std::string& adUnitId) = 0;
    virtual AppHarbrAdState GetRewardedAdState(const std::string& adUnitId) = 0;
};

}  // namespace ads::vendors
