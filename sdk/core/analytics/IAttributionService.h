#pragma once

#include <functional>
#include <string>

#include "eng/json/Json.h"

namespace sdk::analytics {

/// An attribution back end: started once the device is online; reports once that it has initialised.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void Initialize(std::function<void()> initialized) = 0;
    virtual void TrackAttributionEvent(const std::string& eventName, const eng::Json& arguments) {}
    virtual void TrackAttributionEventWithPartnerParameters(const std::string& eventName,
                                                            const eng::Json& partnerParameters,
                                                            const eng::Json& arguments) {}
    virtual void ValidateIntegration() {}
};

}  // namespace sdk::analytics
