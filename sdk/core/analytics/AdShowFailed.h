/*
 * An ad event that also carries why the ad could not show, in both its design text and its
 * properties.
 */
#pragma once

#include "sdk/core/analytics/AdEvent.h"

namespace sdk::analytics {

class AdShowFailed : public AdEvent {
public:
    AdShowFailed(std::string placementName, std::string adType, std::optional<int32_t> levelId, std::string reason)
        : AdEvent(std::move(placementName), std::move(adType), levelId), Reason(std::move(reason)) {}
    /// The name of the reason the ad could not show.
    std::string Reason;

    // Ad type "banner", reason "X", placement "shop" and no level give
    // "AdShowFailed:banner:X:shop:0".
    DesignEventForm ToDesignEvent() const override {
        return {"AdShowFailed:" + AdType + ":" + Reason + ":" + PlacementName + ":" +
                std::to_string(LevelId.value_or(0))};
    }

protected:
    std::string_view ClassName() const override { return "AdShowFailed"; }
    void WriteProperties(eng::Json& data) const override {
        // The base writes the shared fields; without this call the event would carry only its
        // reason.
        AdEvent::WriteProperties(data);
        data["reason"] = Reason;
    }
};

}  // namespace sdk::analytics
