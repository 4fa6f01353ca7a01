/*
 * Numbers the reasons for an ad being unavailable and turns each into text. The lookup is inline,
 * so several sources can include it without clashing definitions.
 */
#pragma once

#include <string_view>

namespace sdk {

enum class AdUnavailableReason {
    Unknown = 0,
    ModuleNotInitialized = 1,
    RejectedByAdPolicy = 2,
    AdNotLoaded = 3,
    RejectedByAdProvider = 4,
    AdLoading = 5,
};

inline std::string_view AdUnavailableReasonName(AdUnavailableReason reason) {
    switch (reason) {
        case AdUnavailableReason::Unknown:
            return "Unknown";
        case AdUnavailableReason::ModuleNotInitialized:
            return "ModuleNotInitialized";
        case AdUnavailableReason::RejectedByAdPolicy:
            return "RejectedByAdPolicy";
        case AdUnavailableReason::AdNotLoaded:
            return "AdNotLoaded";
        case AdUnavailableReason::RejectedByAdProvider:
            return "RejectedByAdProvider";
        case AdUnavailableReason::AdLoading:
            return "AdLoading";
    }
    // A number outside the enum, such as 6, leaves the switch and reads as Unknown.
    return "Unknown";
}

}  // namespace sdk
