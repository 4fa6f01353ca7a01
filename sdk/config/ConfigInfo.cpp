/*
 * Keeps one process-wide list of record types and answers lookups over it by config id or by C++
 * type. A lookup by id passes through the validity rules: `GetConfigType` walks `ConfigTypes`,
 * which keeps the entries that `GetConfigAttribute` accepts. `Find` goes straight to the list and
 * applies no such rules. Entries are added but not removed, so the pointers handed out stay
 * usable.
 */
#include "sdk/config/ConfigInfo.h"

#include <deque>

#include "sdk/config/SdkCoreConfigs.h"
#include "sdk/config/patching/PatchingConfig.h"
#include "sdk/config/patching/VerdexPatchSource.h"
#include "sdk/core/analytics/AttributionConfig.h"

namespace sdk::configuration {

namespace {

// Built on the first call, so a `Register` made during another file's static initialisation still
// finds a complete list with these records ahead of its own.
std::deque<ConfigTypeEntry>& Registry() {
    // A deque keeps entry addresses stable as later layers add their records.
    static std::deque<ConfigTypeEntry> registry = [] {
        std::deque<ConfigTypeEntry> r;
        // Pushed directly, because `Register` would call `Registry()` again while its static is
        // still being initialised. The duplicate check is therefore not run on these entries.
        r.push_back(ConfigTypeEntry::Of<PatchingConfig>("PatchingConfig"));
        r.push_back(ConfigTypeEntry::Of<orbaneconfiguration::VerdexConfig>("VerdexConfig"));
        r.push_back(ConfigTypeEntry::Of<VerdexBindingsConfig>("VerdexBindingsConfig"));
        r.push_back(ConfigTypeEntry::Of<PrivacyConfig>("PrivacyConfig"));
        r.push_back(ConfigTypeEntry::Of<AttributionSamplingConfig>("AttributionSamplingConfig"));
        r.push_back(ConfigTypeEntry::Of<AnalyticsSamplingConfig>("AnalyticsSamplingConfig"));
        r.push_back(ConfigTypeEntry::Of<analytics::AttributionConfig>("AttributionConfig"));
        return r;
    }();
    return registry;
}

}  // namespace

// This list is independent of the registry, so an id in it can still give null from
// `GetConfigType`.
const std::vector<std::string_view>& ConfigInfo::KnownConfigIds() {
    static const std::vector<std::string_view> ids = {"sdk-config-patching",
                                                      "sdk-verdex",
                                                      "sdk-verdex-bindings",
                                                      "sdk-ads-ad-provider-selection",
                                                      "sdk-ads-interstitial-waterfall",
                                                      "sdk-ads-rewarded-waterfall",
                                                      "sdk-ads-banner-waterfall",
                                                      "sdk-ad-policies",
                                                      "sdk-ads-dummy",
                                                      "appharbr-sdk-config",
                                                      "sdk-logger",
                                                      "quorl-privacy-config",
                                                      "sdk-attribution-ad-view",
                                                      "sdk-attribution-sampling",
                                                      "sdk-analytics-sampling"};
    return ids;
}

// The first registration wins and a later clash is dropped silently: a second type with the id
// "quorl-privacy-config" is not stored, so `Find` returns null for it. Validity is not checked
// here; an abstract type is stored and filtered out on lookup.
void ConfigInfo::Register(ConfigTypeEntry entry) {
    for (const ConfigTypeEntry& e : Registry()) {
        if (e.type == entry.type) return;
        // Ids are compared only when both entries have a marker, as reading an empty optional is
        // undefined.
        if (e.attribute && entry.attribute && e.attribute->Id == entry.attribute->Id) return;
    }
    Registry().push_back(std::move(entry));
}

std::vector<const ConfigTypeEntry*> ConfigInfo::ConfigTypes() {
    std::vector<const ConfigTypeEntry*> types;
    for (const ConfigTypeEntry& e : Registry())
        if (IsValidConfigType(&e)) types.push_back(&e);
    return types;
}

// The order of the checks decides which reason is reported: an abstract class without a marker is
// reported as abstract.
const ConfigAttribute& ConfigInfo::GetConfigAttribute(const ConfigTypeEntry* type) {
    if (!type) throw std::invalid_argument("type");
    if (type->isAbstract) throw InvalidConfigTypeException(type->name, "Config Type must not be abstract.");
    if (type->isEngineObject) throw InvalidConfigTypeException(type->name, "Config Type must not be an engine object.");
    if (!type->attribute) throw InvalidConfigTypeException(type->name, "Config Type must have a ConfigAttribute.");
    return *type->attribute;
}

// Only the rule violations become false; the std::invalid_argument for a null `type` passes
// through to the caller.
bool ConfigInfo::IsValidConfigType(const ConfigTypeEntry* type) {
    try {
        GetConfigAttribute(type);
        return true;
    } catch (const InvalidConfigTypeException&) {
        return false;
    }
}

// `ConfigTypes` yields only entries with a marker, so `attribute` needs no check. The result
// points into the registry, not into the temporary vector, and so outlives this call.
const ConfigTypeEntry* ConfigInfo::GetConfigType(std::string_view id) {
    for (const ConfigTypeEntry* e : ConfigTypes())
        if (e->attribute->Id == id) return e;
    return nullptr;
}

// Invalid entries are found too, so `make` can be empty in the result when the type is abstract.
const ConfigTypeEntry* ConfigInfo::Find(std::type_index type) {
    for (const ConfigTypeEntry& e : Registry())
        if (e.type == type) return &e;
    return nullptr;
}

}  // namespace sdk::configuration
