/*
 * Adds only a class name to the base ad event; the inherited design text starts with it.
 */
#pragma once

#include "sdk/core/analytics/AdEvent.h"

namespace sdk::analytics {

class AdProviderShowRequest : public AdEvent {
public:
    using AdEvent::AdEvent;

protected:
    std::string_view ClassName() const override { return "AdProviderShowRequest"; }
};

}  // namespace sdk::analytics
