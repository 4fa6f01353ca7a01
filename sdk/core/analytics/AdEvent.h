#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/analytics/AnalyticsEvent.h"

namespace sdk::analytics {

/// An ad event of the SDK core: placement, ad type name, impression id (none here) and the current level id.
class AdEvent : public AnalyticsEvent {
public:
    AdEvent(std::string placementName, std::string adType, std::optional<int32_t> levelId)
        : AnalyticsEvent(EventCategory::ad_event),
          PlacementName(std::move(placementName)),
          AdType(std::move(adType)),
          LevelId(levelId) {}
    std::string PlacementName;
    std::string AdType;
    std::optional<std::string> ImpressionId;
    std::optional<int32_t> LevelId;

    /// The event as a design event, for an analytics client that takes those: a text and a number.
    struct DesignEventForm {
        std::string Text;
        double Value = 0;
    };
    /// By default "{class}:{ad type}:{placement}:{level}".
    virtual DesignEventForm ToDesignEvent() const {
        return {std::string(ClassName()) + ":" + AdType + ":" + PlacementName + ":" +
                std::to_string(LevelId.value_or(0))};
    }

protected:
    void WriteProperties(eng::Json& data) const override {
        data["placement_name"] = PlacementName;
        data["ad_type"] = AdType;
        data["impression_id"] = ImpressionId ? eng::Json(*ImpressionId) : eng::Json(nullptr);
        data["level_id"] = LevelId ? eng::Json(*LevelId) : eng::Json(nullptr);
    }
};

}  // namespace sdk::analytics
