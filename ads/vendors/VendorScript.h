#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/vendors/AppHarbrSdk.h"

// What the simulated vendors answer: read once per world from "Ads/VendorScript" of the data folder. Every value
// has a built-in default, so a missing or broken file still gives a working (always filling) set of vendors.
namespace ads::vendors {

/// The n-th answer of a scripted series. A plain list repeats its last step for ever ("two no-fills, then
/// fills"); a cycling one starts over ("one fill in three").
template <class T>
struct ScriptSequence {
    std::vector<T> steps;
    bool cycle = false;

    T At(size_t n) const {
        if (cycle) return steps[n % steps.size()];
        return steps[n < steps.size() ? n : steps.size() - 1];
    }
};

enum class LoadOutcome { Fill, NoFill, Never };
enum class ShowOutcome { RewardThenHidden, HiddenThenReward, DisplayFailed };
enum class Verdict { Analyzed, Blocked, Never };
enum class BidAnswer { Success, Error, Never };

/// One mediation ad unit (any format).
struct MediationUnitScript {
    ScriptSequence<LoadOutcome> loads{{LoadOutcome::Fill}};
    double latencySeconds = 1.5;
    std::string network = "SimNetwork";
    /// Empty: the network's placement is the unit id.
    std::string networkPlacement;
    double revenue = 0.0125;
    std::string precision = "exact";
    int errorCode = 204;
    std::string errorMessage = "No Fill";
    ScriptSequence<ShowOutcome> shows{{ShowOutcome::RewardThenHidden}};
    double durationSeconds = 5;
    /// Whether a shown ad is clicked (half way through a full-screen ad, right after a banner loads).
    bool click = false;
    std::string rewardLabel = "Reward";
    int rewardAmount = 1;
    int displayErrorCode = -1;
    std::string displayErrorMessage = "Display Failed";
    /// Banner refresh period; 0 turns refresh off.
    double refreshSeconds = 30;
};

struct MediationScript {
    /// Seconds until `SdkInitialized`; none: it never comes.
    std::optional<double> initializeSeconds = 0.5;
    bool initializeSucceeds = true;
    float screenDensity = 2.0f;
    MediationUnitScript defaults;
    std::map<std::string, MediationUnitScript, std::less<>> units;

    const MediationUnitScript& Unit(std::string_view adUnitId) const;
};

struct AdQualityUnitScript {
    ScriptSequence<Verdict> verdicts{{Verdict::Analyzed}};
    double latencySeconds = 0.2;
    /// The state reported at show; none: the latest verdict's (Verified, Blocked, or Unknown before any).
    std::optional<AppHarbrAdState> stateAtShow;
};

struct AdQualityScript {
    /// Seconds until `InitializationCompleted`; none: it never comes.
    std::optional<double> initializeSeconds = 0.0;
    /// The completion's error text; none: success.
    std::optional<std::string> initializeError;
    AdQualityUnitScript defaults;
    std::map<std::string, AdQualityUnitScript, std::less<>> units;

    const AdQualityUnitScript& Unit(std::string_view adUnitId) const;
};

/// One header-bidding slot.
struct BidSlotScript {
    ScriptSequence<BidAnswer> answers{{BidAnswer::Success}};
    double latencySeconds = 0.3;
    double price = 0.01;
    int errorCode = 204;
    std::string errorMessage = "No Bid";
};

struct HeaderBiddingScript {
    BidSlotScript defaults;
    std::map<std::string, BidSlotScript, std::less<>> slots;

    const BidSlotScript& Slot(std::string_view slotId) const;
};

struct VendorScript {
    MediationScript mediation;
    AdQualityScript adQuality;
    HeaderBiddingScript headerBidding;

    /// Reads a script document; on a fault returns none and says why in `error` (the caller keeps the defaults
    /// whole, so a half-read script never mixes with them).
    static std::optional<VendorScript> FromJson(const nlohmann::ordered_json& json, std::string& error);
    /// The same from JSON text (tests script their vendors with it); null, with `error` set, on a fault.
    static std::shared_ptr<const VendorScript> FromText(std::string_view text, std::string& error);
    /// The current world's script: "Ads/VendorScript" of the data folder, read at the first call; a missing or
    /// malformed file is logged and the built-in defaults are used.
    static std::shared_ptr<const VendorScript> ForWorld();
};
using VendorScriptPtr = std::shared_ptr<const VendorScript>;

/// The data path of the shipped script.
inline constexpr std::string_view kVendorScriptPath = "Ads/VendorScript";

}  // namespace ads::vendors
