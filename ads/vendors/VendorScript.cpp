/*
 * Turns a JSON document into the script that the simulated vendors answer from, and keeps one such
 * script per world. FromJson hands each top-level section to its reader, which checks the member
 * names, reads the service-wide values, then the defaults, then the per-unit overrides. The small
 * Read helpers check type and range, and report a fault by throwing ScriptError through Fail;
 * FromJson catches it and turns it into an error text. Absent members keep their built-in values
 * at every level, while unknown ones are faults. ForWorld falls back to a wholly built-in script
 * when the document cannot be used.
 */
#include "ads/vendors/VendorScript.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

#include "eng/json/Json.h"
#include "eng/scene/Facades.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"

namespace ads::vendors {

namespace {

using Json = nlohmann::ordered_json;

// A fault in the document: the reader stops at the first one and names where it is.
struct ScriptError {
    std::string message;
};

// Callers extend `where` as they descend, so the message gives the full path, such as
// "mediation.units.abc.loads[1]: expected one of fill, noFill, never". Being noreturn, it also
// lets ReadName end without a return statement.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ScriptError{where + ": " + what}; }

void RequireObject(const Json& json, const std::string& where) {
    if (!json.is_object()) Fail(where, "expected an object");
}

// Every member must be one the reader knows: a misspelt key would otherwise fall silently back to a default.
void RequireKnownKeys(const Json& json, const std::string& where, std::initializer_list<std::string_view> known) {
    // Compares exactly and case-sensitively. Callers make sure first that the value is an object,
    // since its keys are what is checked here.
    for (const auto& [key, value] : json.items()) {
        bool found = false;
        for (auto name : known) found = found || key == name;
        if (!found) Fail(where, "unknown member \"" + key + "\"");
    }
}

// Accepts whole and fractional numbers alike; `minimum` itself is allowed, so a latency of 0 is
// valid.
double ReadNumber(const Json& json, const std::string& where, double minimum) {
    if (!json.is_number()) Fail(where, "expected a number");
    const double value = json.get<double>();
    if (!std::isfinite(value) || value < minimum) Fail(where, "out of range");
    return value;
}

// Revenue may be -1: the mediation service's "could not tell".
double ReadRevenue(const Json& json, const std::string& where) {
    if (!json.is_number()) Fail(where, "expected a number");
    const double value = json.get<double>();
    if (!std::isfinite(value) || (value < 0 && value != -1)) Fail(where, "expected a revenue >= 0, or -1");
    return value;
}

int ReadInt(const Json& json, const std::string& where) {
    // Goes by how the number is written: 2 passes, but 2.0 is refused because the JSON library
    // stores it as floating point.
    if (!json.is_number_integer()) Fail(where, "expected an integer");
    const auto value = json.get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) Fail(where, "out of range");
    return static_cast<int>(value);
}

std::string ReadString(const Json& json, const std::string& where) {
    if (!json.is_string()) Fail(where, "expected a string");
    return json.get<std::string>();
}

bool ReadBool(const Json& json, const std::string& where) {
    if (!json.is_boolean()) Fail(where, "expected true or false");
    return json.get<bool>();
}

// Seconds, or "never".
std::optional<double> ReadDelay(const Json& json, const std::string& where) {
    // The empty result stands for "never" and so differs from 0, which is a valid delay. Any other
    // string falls through to the number check and is refused there.
    if (json.is_string() && json.get<std::string>() == "never") return std::nullopt;
    if (!json.is_number()) Fail(where, "expected seconds or \"never\"");
    return ReadNumber(json, where, 0);
}

template <class T>
T ReadName(const Json& json, const std::string& where, std::initializer_list<std::pair<std::string_view, T>> names) {
    // A value that is not a string skips the search and ends in the same message as an unknown
    // name, listing the names allowed. Matching is case-sensitive.
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        for (const auto& [name, value] : names)
            if (text == name) return value;
    }
    std::string expected;
    for (const auto& entry : names) expected += (expected.empty() ? "" : ", ") + std::string(entry.first);
    Fail(where, "expected one of " + expected);
}

// A name, a list of names (the last repeats), or {"cycle": [names]}.
template <class T>
ScriptSequence<T> ReadSequence(const Json& json, const std::string& where,
                               std::initializer_list<std::pair<std::string_view, T>> names) {
    ScriptSequence<T> sequence;
    // Points at the part holding the names: the whole value, or the list inside "cycle". Both
    // spellings then share the code below, so {"cycle": "fill"} is accepted as well and gives one
    // step.
    const Json* list = &json;
    if (json.is_object()) {
        RequireKnownKeys(json, where, {"cycle"});
        // Checked before the lookup, because operator[] on a const JSON object requires the key to
        // exist.
        if (!json.contains("cycle")) Fail(where, "expected a \"cycle\" list");
        list = &json["cycle"];
        sequence.cycle = true;
    }
    // A bare name becomes a sequence of one step, so "fill" and ["fill"] read the same.
    if (list->is_string()) {
        sequence.steps.push_back(ReadName(*list, where, names));
        return sequence;
    }
    // Refusing an empty list guarantees that a sequence read from the document has at least one
    // step to give. With ["noFill", "fill"] the steps are those two and cycle stays false, so the
    // last one repeats.
    if (!list->is_array() || list->empty()) Fail(where, "expected a name or a non-empty list of names");
    for (size_t i = 0; i < list->size(); ++i)
        sequence.steps.push_back(ReadName((*list)[i], where + "[" + std::to_string(i) + "]", names));
    return sequence;
}

// Reads each member present through its setter; absent members keep the value the record already holds, so a
// unit's overrides start from the script's defaults.
void ReadMembers(
    const Json& json, const std::string& where,
    std::initializer_list<std::pair<std::string_view, std::function<void(const Json&, const std::string&)>>> members) {
    // The table of setters serves as the list of known keys too, so a new member needs one entry
    // and no separate RequireKnownKeys call. Members are read in document order, which means a
    // setter must not rely on another having run.
    RequireObject(json, where);
    for (const auto& [key, value] : json.items()) {
        bool found = false;
        for (const auto& [name, read] : members)
            if (key == name) {
                // Gives the setter the extended path, so a fault inside a nested value still names
                // its full position.
                read(value, where + "." + key);
                found = true;
            }
        if (!found) Fail(where, "unknown member \"" + key + "\"");
    }
}

// The setters capture `unit` by reference, which is sound because ReadMembers calls them before it
// returns and keeps none of them.
void ReadMediationUnit(const Json& json, const std::string& where, MediationUnitScript& unit) {
    ReadMembers(
        json, where,
        {{"loads",
          [&](const Json& v, const std::string& w) {
              // Assigns a whole new sequence: a unit that lists its own loads replaces those of
              // the defaults, cycle flag included, and does not add to them.
              unit.loads = ReadSequence<LoadOutcome>(
                  v, w, {{"fill", LoadOutcome::Fill}, {"noFill", LoadOutcome::NoFill}, {"never", LoadOutcome::Never}});
          }},
         {"latencySeconds", [&](const Json& v, const std::string& w) { unit.latencySeconds = ReadNumber(v, w, 0); }},
         {"network", [&](const Json& v, const std::string& w) { unit.network = ReadString(v, w); }},
         {"networkPlacement", [&](const Json& v, const std::string& w) { unit.networkPlacement = ReadString(v, w); }},
         {"revenue", [&](const Json& v, const std::string& w) { unit.revenue = ReadRevenue(v, w); }},
         {"precision", [&](const Json& v, const std::string& w) { unit.precision = ReadString(v, w); }},
         {"errorCode", [&](const Json& v, const std::string& w) { unit.errorCode = ReadInt(v, w); }},
         {"errorMessage", [&](const Json& v, const std::string& w) { unit.errorMessage = ReadString(v, w); }},
         {"shows",
          [&](const Json& v, const std::string& w) {
              unit.shows = ReadSequence<ShowOutcome>(v, w,
                                                     {{"rewardThenHidden", ShowOutcome::RewardThenHidden},
                                                      {"hiddenThenReward", ShowOutcome::HiddenThenReward},
                                                      {"displayFailed", ShowOutcome::DisplayFailed}});
          }},
         {"durationSeconds", [&](const Json& v, const std::string& w) { unit.durationSeconds = ReadNumber(v, w, 0); }},
         {"click", [&](const Json& v, const std::string& w) { unit.click = ReadBool(v, w); }},
         {"rewardLabel", [&](const Json& v, const std::string& w) { unit.rewardLabel = ReadString(v, w); }},
         {"rewardAmount", [&](const Json& v, const std::string& w) { unit.rewardAmount = ReadInt(v, w); }},
         {"displayErrorCode", [&](const Json& v, const std::string& w) { unit.displayErrorCode = ReadInt(v, w); }},
         {"displayErrorMessage",
          [&](const Json& v, const std::string& w) { unit.displayErrorMessage = ReadString(v, w); }},
         {"refreshSeconds", [&](const Json& v, const std::string& w) { unit.refreshSeconds = ReadNumber(v, w, 0); }}});
}

// Follows the same scheme as ReadMediationUnit, writing over a record that already holds the
// defaults.
void ReadAdQualityUnit(const Json& json, const std::string& where, AdQualityUnitScript& unit) {
    ReadMembers(
        json, where,
        {{"verdicts",
          [&](const Json& v, const std::string& w) {
              unit.verdicts = ReadSequence<Verdict>(
                  v, w, {{"analyzed", Verdict::Analyzed}, {"blocked", Verdict::Blocked}, {"never", Verdict::Never}});
          }},
         {"latencySeconds", [&](const Json& v, const std::string& w) { unit.latencySeconds = ReadNumber(v, w, 0); }},
         {"stateAtShow", [&](const Json& v, const std::string& w) {
              // These names are capitalised while those of the verdicts are not, and the match is
              // exact: "Blocked" is valid here, "blocked" only under "verdicts".
              unit.stateAtShow = ReadName<AppHarbrAdState>(v, w,
                                                           {{"Unknown", AppHarbrAdState::Unknown},
                                                            {"Verified", AppHarbrAdState::Verified},
                                                            {"Blocked", AppHarbrAdState::Blocked},
                                                            {"Reported", AppHarbrAdState::Reported}});
          }}});
}

// Here a price below 0 is a fault; the special -1 is accepted for a mediation unit's revenue only.
void ReadBidSlot(const Json& json, const std::string& where, BidSlotScript& slot) {
    ReadMembers(
        json, where,
        {{"answers",
          [&](const Json& v, const std::string& w) {
              slot.answers = ReadSequence<BidAnswer>(
                  v, w, {{"success", BidAnswer::Success}, {"error", BidAnswer::Error}, {"never", BidAnswer::Never}});
          }},
         {"latencySeconds", [&](const Json& v, const std::string& w) { slot.latencySeconds = ReadNumber(v, w, 0); }},
         {"price", [&](const Json& v, const std::string& w) { slot.price = ReadNumber(v, w, 0); }},
         {"errorCode", [&](const Json& v, const std::string& w) { slot.errorCode = ReadInt(v, w); }},
         {"errorMessage", [&](const Json& v, const std::string& w) { slot.errorMessage = ReadString(v, w); }}});
}

// The per-unit map: each entry starts from the (already read) defaults.
template <class T, class Read>
void ReadUnits(const Json& json, const std::string& where, const T& defaults,
               std::map<std::string, T, std::less<>>& units, Read read) {
    RequireObject(json, where);
    for (const auto& [id, value] : json.items()) {
        // A full copy, so overrides never leak into the defaults or into other units. With
        // defaults of latencySeconds 2 and an entry holding only revenue 0.01, the stored unit has
        // both, and lookups need no merging later.
        T unit = defaults;
        read(value, where + "." + id, unit);
        units[id] = std::move(unit);
    }
}

// Shared by the three sections; `unitsKey` also goes into the error path, so it has to be the
// member's name in the document. Without "defaults", the units start from the built-in values
// already in `defaults`.
void ReadDefaultsThenUnits(const Json& json, const std::string& where, const char* unitsKey, auto& defaults,
                           auto& units, auto read) {
    // Defaults first, whatever the member order, as every unit starts from them.
    if (json.contains("defaults")) read(json["defaults"], where + ".defaults", defaults);
    // Passes `defaults` after the line above has changed it in place, so reversing the two steps
    // would give units the built-in values instead of the document's.
    if (json.contains(unitsKey)) ReadUnits(json[unitsKey], where + "." + unitsKey, defaults, units, read);
}

void ReadMediation(const Json& json, MediationScript& script) {
    const std::string where = "mediation";
    RequireObject(json, where);
    // Runs ahead of the reads, so a misspelt key is reported before a bad value in a known member
    // of this section.
    RequireKnownKeys(json, where, {"initializeSeconds", "initializeSucceeds", "screenDensity", "defaults", "units"});
    if (json.contains("initializeSeconds"))
        script.initializeSeconds = ReadDelay(json["initializeSeconds"], where + ".initializeSeconds");
    if (json.contains("initializeSucceeds"))
        script.initializeSucceeds = ReadBool(json["initializeSucceeds"], where + ".initializeSucceeds");
    if (json.contains("screenDensity")) {
        // The first check refuses negative values with the general message; the narrower limits
        // then apply, both ends included. For example, 0.2 passes the first and fails the second,
        // while 0.5 and 8 are accepted.
        const double density = ReadNumber(json["screenDensity"], where + ".screenDensity", 0);
        if (density < 0.5 || density > 8) Fail(where + ".screenDensity", "out of range (0.5 to 8)");
        script.screenDensity = static_cast<float>(density);
    }
    ReadDefaultsThenUnits(json, where, "units", script.defaults, script.units, ReadMediationUnit);
}

void ReadAdQuality(const Json& json, AdQualityScript& script) {
    const std::string where = "adQuality";
    RequireObject(json, where);
    RequireKnownKeys(json, where, {"initializeSeconds", "initializeError", "defaults", "units"});
    if (json.contains("initializeSeconds"))
        script.initializeSeconds = ReadDelay(json["initializeSeconds"], where + ".initializeSeconds");
    // An absent member and a null one differ: absent keeps the built-in setting, null clears the
    // error explicitly, and a string sets it.
    if (json.contains("initializeError")) {
        const auto& error = json["initializeError"];
        if (error.is_null())
            script.initializeError.reset();
        else
            script.initializeError = ReadString(error, where + ".initializeError");
    }
    ReadDefaultsThenUnits(json, where, "units", script.defaults, script.units, ReadAdQualityUnit);
}

void ReadHeaderBidding(const Json& json, HeaderBiddingScript& script) {
    const std::string where = "headerBidding";
    RequireObject(json, where);
    // This section has no initialization settings, and its entries are listed under "slots" rather
    // than "units".
    RequireKnownKeys(json, where, {"defaults", "slots"});
    ReadDefaultsThenUnits(json, where, "slots", script.defaults, script.slots, ReadBidSlot);
}

// Returns a reference into the map or to `defaults`, so both arguments must outlive the result.
// The callers pass members of the script, which makes the result valid for as long as that script
// lives.
template <class Map>
const auto& Lookup(const Map& units, std::string_view id, const auto& defaults) {
    auto it = units.find(id);
    return it == units.end() ? defaults : it->second;
}

// A type of its own for the per-world storage that ForWorld fills; the pointer stays null until
// the first request.
struct WorldScript {
    VendorScriptPtr script;
};

}  // namespace

// An id the document does not list is no error: it gets the section's defaults, so a caller need
// not check whether a unit is known.
const MediationUnitScript& MediationScript::Unit(std::string_view adUnitId) const {
    return Lookup(units, adUnitId, defaults);
}
const AdQualityUnitScript& AdQualityScript::Unit(std::string_view adUnitId) const {
    return Lookup(units, adUnitId, defaults);
}
const BidSlotScript& HeaderBiddingScript::Slot(std::string_view slotId) const {
    return Lookup(slots, slotId, defaults);
}

// One fault rejects the whole document, including sections that were read correctly, because the
// partly filled script is local and is dropped. `error` is written only on failure. An empty
// object is valid and gives the built-in script.
std::optional<VendorScript> VendorScript::FromJson(const nlohmann::ordered_json& json, std::string& error) {
    try {
        VendorScript script;
        RequireObject(json, "script");
        RequireKnownKeys(json, "script", {"mediation", "adQuality", "headerBidding"});
        if (json.contains("mediation")) ReadMediation(json["mediation"], script.mediation);
        if (json.contains("adQuality")) ReadAdQuality(json["adQuality"], script.adQuality);
        if (json.contains("headerBidding")) ReadHeaderBidding(json["headerBidding"], script.headerBidding);
        return script;
    } catch (const ScriptError& e) {
        error = e.message;
    } catch (const std::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

// Returns null both for text that does not parse and for a document of the wrong shape, with
// `error` telling which. Unlike ForWorld, it neither falls back to defaults nor stores the result.
VendorScriptPtr VendorScript::FromText(std::string_view text, std::string& error) {
    auto json = eng::ParseJson(text, &error);
    if (!json) return nullptr;
    auto script = FromJson(*json, error);
    return script ? std::make_shared<const VendorScript>(std::move(*script)) : nullptr;
}

// Never returns null. The first call in a world reads the file and later ones share the same
// immutable script, so a change to the file has no effect on a world that already holds one.
VendorScriptPtr VendorScript::ForWorld() {
    auto& held = eng::WorldService<WorldScript>();
    if (held.script) return held.script;
    auto logger = sdk::LoggerFactory::Create(sdk::logging::categories::VendorScript);
    // The store logs a missing or unparsable file itself; a document of the wrong shape is logged here.
    if (auto json = eng::Resources::Store().ReadFile(kVendorScriptPath)) {
        std::string error;
        if (auto script = FromJson(*json, error))
            held.script = std::make_shared<const VendorScript>(std::move(*script));
        else
            logger->LogError("Vendor script " + std::string(kVendorScriptPath) + ".json: " + error +
                             "; the simulated vendors use their built-in defaults.");
    } else {
        logger->LogError("Vendor script " + std::string(kVendorScriptPath) +
                         ".json could not be read; the simulated vendors use their built-in defaults.");
    }
    // The fallback is stored as well, so a bad or absent file is read and logged once per world
    // rather than at each request.
    if (!held.script) held.script = std::make_shared<const VendorScript>();
    return held.script;
}

}  // namespace ads::vendors
