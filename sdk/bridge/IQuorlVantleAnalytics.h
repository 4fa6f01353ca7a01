/*
 * Declares the abstract interface through which callers send user attributes and analytics events
 * without depending on the class that implements it. Each operation returns nothing, so a caller
 * cannot learn from the call whether an event was recorded.
 */
#pragma once

#include <string>

#include "eng/json/Json.h"
#include "sdk/core/AdRevenueData.h"

namespace sdk {

/// The bridge's analytics operations. Design and progression events are recorded as `Analytics` records a design
/// event; the resource and ad tracking operations record nothing.
class IQuorlVantleAnalytics {
public:
    virtual ~IQuorlVantleAnalytics() = default;
    virtual void SetUserAttribute(const std::string& key, const eng::Json& value) = 0;
    // Takes several attributes in one JSON object, keyed by attribute name.
    virtual void SetUserAttributes(const eng::Json& attributes) = 0;
    virtual void TrackResourceEvent(int flowType, const std::string& currency, float amount,
                                    const std::string& itemType, const std::string& itemId) = 0;
    // In QuorlBridge, status 1 is Start, 2 is Complete and 3 is Fail; other numbers are reported
    // as Undefined. The overloads differ only in how many name parts they add after the status.
    virtual void TrackProgressionEvent(int status, const std::string& progression01, int score) = 0;
    virtual void TrackProgressionEvent(int status, const std::string& progression01, const std::string& progression02,
                                       int score) = 0;
    virtual void TrackProgressionEvent(int status, const std::string& progression01, const std::string& progression02,
                                       const std::string& progression03, int score) = 0;
    virtual void TrackErrorEvent(int severity, const std::string& message) = 0;
    // QuorlBridge narrows the value to float, so very large or very precise numbers are rounded.
    virtual void TrackDesignEvent(const std::string& eventName, double value) = 0;
    virtual void TrackAdEvent(int adAction, int adType, const std::string& adNetwork,
                              const std::string& placementId) = 0;
    virtual void TrackAdRevenue(const AdRevenueData& revenue) = 0;
    virtual void TrackAttributionEvent(const std::string& eventName, const eng::Json& arguments) = 0;
    virtual void TrackAttributionEventWithPartnerParameters(const std::string& eventName,
                                                            const eng::Json& partnerParameters,
                                                            const eng::Json& arguments) = 0;
};

}  // namespace sdk
