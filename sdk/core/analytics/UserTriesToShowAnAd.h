/*
 * An ad event that takes its constructors from AdEvent and adds just its class name.
 */
#pragma once

#include "sdk/core/analytics/AdEvent.h"

namespace sdk::analytics {

class UserTriesToShowAnAd : public AdEvent {
public:
    using AdEvent::AdEvent;

protected:
    std::string_view ClassName() const override { return "UserTriesToShowAnAd"; }
};

}  // namespace sdk::analytics
