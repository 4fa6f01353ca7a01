/*
 * Defines the analytics events of an ad's loading and showing. The base class holds the ad type
 * and unit and derives both the event name and the class name from one virtual text, so a concrete
 * event gives that text and, where it has parameters of its own, overrides the hook that writes
 * them. Load events share a middle class that fixes their category, while the show events pass
 * theirs to the base directly.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "eng/json/Json.h"
#include "sdk/core/AdType.h"
#include "sdk/core/analytics/AnalyticsEvent.h"

// The mediation layer's own analytics events (categories "ad_load" and "ad_event"). Each gives its event name,
// which also travels as the parameter "event_name".
namespace ads::max {

class MaxAdEvent : public sdk::analytics::AnalyticsEvent {
public:
    MaxAdEvent(sdk::analytics::EventCategory category, sdk::AdType adType, std::string adUnit)
        : AnalyticsEvent(category), AdType(adType), AdUnit(std::move(adUnit)) {}

    /// "rv", "is", "bn", else "unknown".
    static std::string_view AdTypeToString(sdk::AdType adType);
    std::string EventName() const override { return std::string(EventNameText()); }

    sdk::AdType AdType;
    std::string AdUnit;

protected:
    std::string_view ClassName() const override { return EventNameText(); }
    // The one override a concrete event can't do without. It returns a view, so the text must
    // outlive the call; the events below return string literals, which do.
    virtual std::string_view EventNameText() const = 0;
    void WriteProperties(eng::Json& data) const override;
    /// The subclass's own parameters, after the common ones.
    virtual void WriteOwnProperties(eng::Json&) const {}
};

// Fixes the category to ad_load for the events derived from it.
class MaxAdLoadEvent : public MaxAdEvent {
public:
    MaxAdLoadEvent(sdk::AdType adType, std::string adUnit)
        : MaxAdEvent(sdk::analytics::EventCategory::ad_load, adType, std::move(adUnit)) {}
};

class AdLoadStartedEvent final : public MaxAdLoadEvent {
public:
    using MaxAdLoadEvent::MaxAdLoadEvent;

protected:
    std::string_view EventNameText() const override { return "load_started"; }
};

/// What a load result tells of the mediation waterfall.
struct WaterfallDetails {
    int64_t LoadTimeMs = 0;
    // When no name is filled in, the four-letter text goes out, not an empty string or a JSON
    // null.
    std::string WfName = "null";
    std::string WfTest = "null";
    int64_t WfLatencyMs = 0;
    /// One map per network response, in waterfall order.
    eng::Json Networks = eng::Json::array();
};

// Not final: the failed event derives from it to reuse the waterfall details and the code that
// writes them. A cast to this type therefore matches failures too.
class AdLoadSucceededEvent : public MaxAdLoadEvent {
public:
    AdLoadSucceededEvent(sdk::AdType adType, std::string adUnit, WaterfallDetails details)
        : MaxAdLoadEvent(adType, std::move(adUnit)), Details(std::move(details)) {}
    WaterfallDetails Details;

protected:
    std::string_view EventNameText() const override { return "load_succeeded"; }
    void WriteOwnProperties(eng::Json& data) const override;
};

// Overrides the name as well as the properties, so it is sent as "load_failed" although its base
// is the success event.
class AdLoadFailedEvent final : public AdLoadSucceededEvent {
public:
    AdLoadFailedEvent(sdk::AdType adType, std::string adUnit, WaterfallDetails details, int64_t errorCode,
                      std::string errorMessage)
        : AdLoadSucceededEvent(adType, std::move(adUnit), std::move(details)),
          WfErrorCode(errorCode),
          WfErrorMessage(std::move(errorMessage)) {}
    int64_t WfErrorCode;
    std::string WfErrorMessage;

protected:
    std::string_view EventNameText() const override { return "load_failed"; }
    void WriteOwnProperties(eng::Json& data) const override;
};

class AdDurationEvent final : public MaxAdEvent {
public:
    AdDurationEvent(sdk::AdType adType, std::string adUnit, float duration, bool wasClicked, std::string networkName)
        : MaxAdEvent(sdk::analytics::EventCategory::ad_event, adType, std::move(adUnit)),
          Duration(duration),
          WasClicked(wasClicked),
          NetworkName(std::move(networkName)) {}
    float Duration;
    bool WasClicked;
    std::string NetworkName;

protected:
    std::string_view EventNameText() const override { return "ad_duration"; }
    void WriteOwnProperties(eng::Json& data) const override;
};

// Carries the opening time as text that the caller has already formatted; writing the event does
// no conversion.
class AppKilledDuringAdEvent final : public MaxAdEvent {
public:
    AppKilledDuringAdEvent(sdk::AdType adType, std::string adUnit, std::string adOpenTimestamp)
        : MaxAdEvent(sdk::analytics::EventCategory::ad_event, adType, std::move(adUnit)),
          AdOpenTimestamp(std::move(adOpenTimestamp)) {}
    /// UTC, ISO 8601.
    std::string AdOpenTimestamp;

protected:
    std::string_view EventNameText() const override { return "app_killed_during_ad"; }
    void WriteOwnProperties(eng::Json& data) const override;
};

}  // namespace ads::max
