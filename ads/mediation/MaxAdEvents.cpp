/*
 * Turns the ad events into JSON parameters in two steps: the base class writes the name, ad type
 * and unit, then calls the virtual hook through which a subclass adds its own.
 */
#include "ads/mediation/MaxAdEvents.h"

namespace ads::max {

std::string_view MaxAdEvent::AdTypeToString(sdk::AdType adType) {
    switch (adType) {
        case sdk::AdType::RewardedVideo:
            return "rv";
        case sdk::AdType::Interstitial:
            return "is";
        case sdk::AdType::Banner:
            return "bn";
        default:
            return "unknown";
    }
}

void MaxAdEvent::WriteProperties(eng::Json& data) const {
    data["event_name"] = EventName();
    data["ad_type"] = AdTypeToString(AdType);
    data["ad_unit"] = AdUnit;
    // Runs last, so a subclass that writes one of the keys above would replace the common value.
    WriteOwnProperties(data);
}

void AdLoadSucceededEvent::WriteOwnProperties(eng::Json& data) const {
    data["load_time_ms"] = Details.LoadTimeMs;
    data["wf_name"] = Details.WfName;
    data["wf_test"] = Details.WfTest;
    data["wf_latency_ms"] = Details.WfLatencyMs;
    data["networks"] = Details.Networks;
}

void AdLoadFailedEvent::WriteOwnProperties(eng::Json& data) const {
    // A failed load carries the same waterfall details as a successful one, with the error pair
    // added.
    AdLoadSucceededEvent::WriteOwnProperties(data);
    data["wf_error_code"] = WfErrorCode;
    data["wf_error_message"] = WfErrorMessage;
}

void AdDurationEvent::WriteOwnProperties(eng::Json& data) const {
    data["duration"] = Duration;
    data["was_clicked"] = WasClicked;
    data["network_name"] = NetworkName;
}

void AppKilledDuringAdEvent::WriteOwnProperties(eng::Json& data) const { data["ad_open_timestamp"] = AdOpenTimestamp; }

}  // namespace ads::max
