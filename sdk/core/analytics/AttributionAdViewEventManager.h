#pragma once

#include <memory>
#include <string>

#include "sdk/config/ConfigHandle.h"
#include "sdk/core/AdRevenueData.h"
#include "sdk/core/ILogger.h"
#include "sdk/core/analytics/AttributionConfig.h"

namespace sdk::analytics {

/// Turns ad revenues into "af_ad_view" attribution events, per ad type by "sdk-attribution-ad-view": at once
/// above the threshold, or once per `Cadence` displays with their summed revenue. Accumulations are kept in the
/// preferences store ("quorl_" + type + "_accumulated_display", "_revenue", "_currency").
class AttributionAdViewEventManager {
public:
    static constexpr const char* EventName = "af_ad_view";

    explicit AttributionAdViewEventManager(
        std::shared_ptr<configuration::IConfigHandle<AttributionConfig>> configHandle);

    /// The revenue record's `AdType` names the ad type ("banner", "interstitial", "rewarded_video").
    void OnAdRevenue(const AdRevenueData& revenue);

    static std::string DisplayKey(const std::string& adType);
    static std::string RevenueKey(const std::string& adType);
    static std::string CurrencyKey(const std::string& adType);

private:
    const AdViewEventSettings& SettingsFor(const std::string& adType) const;
    void Accumulate(const std::string& adType, const AdRevenueData& revenue);
    void CheckAccumulated(const std::string& adType, const AdViewEventSettings& settings);
    static void Send(const std::string& adType, double revenue, const std::string& currency);

    std::shared_ptr<configuration::IConfigHandle<AttributionConfig>> configHandle_;
    std::shared_ptr<ILogger> logger_;
};

}  // namespace sdk::analytics
