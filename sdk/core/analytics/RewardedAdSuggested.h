/*
 * A rewarded ad event whose design form for placement "shop" on level 7 is
 * "Rewarded:Suggested:shop:7" with value 0.
 */
#pragma once

#include "sdk/core/analytics/RewardedAdEvent.h"

namespace sdk::analytics {

class RewardedAdSuggested : public RewardedAdEvent {
public:
    using RewardedAdEvent::RewardedAdEvent;
    DesignEventForm ToDesignEvent() const override { return FormFor("Rewarded:Suggested"); }

protected:
    std::string_view ClassName() const override { return "RewardedAdSuggested"; }
};

}  // namespace sdk::analytics
