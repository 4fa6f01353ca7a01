/*
 * Turns the values of remote variables into merge operations on config records. Initialize
 * subscribes to configuration events and builds the registry from the SDK's and the game's binding
 * lists. An event with a new config hash changes the patch GUID and requests a catalog update, and
 * ReadPatchAsync then pairs each binding with its variable's current value. Deinitialize ends the
 * subscription and drops the registry, after which a patch has no operations.
 */
#include "sdk/config/patching/VerdexPatchSource.h"

#include <algorithm>
#include <map>

#include "sdk/config/Config.h"
#include "sdk/core/Guid.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/logging/LogCategories.h"
#include "sdk/variables/Config.h"

namespace sdk::configuration {

BindingsRegistry::BindingsRegistry(const std::vector<std::shared_ptr<ConfigBinding>>& bindings) {
    // Keeps the parsed path beside its binding for sorting and comparing. The raw pointer is good
    // only while the constructor's argument lives.
    struct Parsed {
        const ConfigBinding* binding;
        PropertyPath path;
    };
    std::vector<Parsed> valid;
    for (const auto& binding : bindings) {
        // Every binding kept has a path that parses, which is why ReadPatchAsync may dereference
        // PropertyPath() unchecked.
        if (!binding || !binding->IsValid()) continue;
        valid.push_back({binding.get(), *binding->PropertyPath()});
    }
    // Broad bindings come before narrow ones, so a whole object is merged first and a binding
    // inside it afterwards. The overlap check below also relies on it, as it looks for prefixes
    // only among earlier entries. Equal lengths keep their list order.
    std::stable_sort(valid.begin(), valid.end(),
                     [](const Parsed& a, const Parsed& b) { return a.path.Parts().size() < b.path.Parts().size(); });
    const auto logger = LoggerFactory::Create(logging::categories::BindingsRegistry);
    std::map<std::string, const ConfigBinding*> byKey;
    std::vector<Parsed> kept;
    for (const Parsed& candidate : valid) {
        const ConfigBinding& b = *candidate.binding;
        const std::string key = b.ConfigId + "@" + b.ConfigPropertyPath;
        // The first binding of a property wins: with two for config "shop" and path "price", both
        // have the key "shop@price" and the second is dropped.
        if (const auto it = byKey.find(key); it != byKey.end()) {
            logger->LogWarning("Verdex parameter '" + b.VerdexVariableName + "' and '" +
                               it->second->VerdexVariableName + "' are bound to the same config property '" +
                               b.ConfigId + "." + b.ConfigPropertyPath + "'. The binding '" + b.VerdexVariableName +
                               "' will be ignored.");
            continue;
        }
        // An overlap is only reported and both bindings stay. Parts (a) and (a, b) overlap; (a, b)
        // and (a, c) do not.
        for (const Parsed& earlier : kept) {
            if (earlier.binding->ConfigId != b.ConfigId || !IsPrefixOf(earlier.path, candidate.path)) continue;
            logger->LogWarning("Inconsistent property binding detected. Verdex parameter '" +
                               earlier.binding->VerdexVariableName + "' and '" + b.VerdexVariableName +
                               "' modify overlapping config properties:\n'" + earlier.binding->ConfigPropertyPath +
                               "' and\n'" + b.ConfigPropertyPath + "'.");
        }
        byKey[key] = candidate.binding;
        kept.push_back(candidate);
    }
    // Copies the bindings, so the registry does not depend on the config records they came from.
    for (const Parsed& p : kept) sortedBindings_.push_back(*p.binding);
}

// The size check also keeps std::equal from reading past the end of `b`. Paths of equal length are
// never prefixes, even when identical.
bool BindingsRegistry::IsPrefixOf(const PropertyPath& a, const PropertyPath& b) {
    if (a.Parts().size() >= b.Parts().size()) return false;
    return std::equal(a.Parts().begin(), a.Parts().end(), b.Parts().begin());
}

VerdexPatchSource::VerdexPatchSource()
    : patchGuid_(Guid::Empty), logger_(LoggerFactory::Create(logging::categories::VerdexPatchSource)) {}

// The world's services may already be gone when a source is destroyed with them, so the destructor leaves the
// event alone; the handler checks that its source still lives.
VerdexPatchSource::~VerdexPatchSource() = default;

void VerdexPatchSource::RegisterType() {
    ReflectionUtility::Register(TypeEntry{IPatchSource::FullName, {}, {}, false, true, nullptr});
    // The factory converts to IPatchSource before erasing the type, so the void pointer must be
    // cast back to exactly that interface.
    ReflectionUtility::Register(TypeEntry{FullName, {}, {IPatchSource::FullName}, false, false, [] {
                                              return std::static_pointer_cast<void>(
                                                  std::shared_ptr<IPatchSource>(std::make_shared<VerdexPatchSource>()));
                                          }});
}

void VerdexPatchSource::Initialize() {
    // A repeated Initialize rebuilds the registry but does not subscribe twice.
    if (!subscription_)
        subscription_ = Orbane::Config::ConfigUpdated().Add([this, alive = std::weak_ptr<void>(alive_)] {
            // `alive_` dies with the source, so the lock then fails and `this` is not touched.
            if (alive.lock()) OnConfigUpdated();
        });
    // Read once, from the catalog as loaded: later changes of these records reach the registry at the next start.
    const auto own = Config::GetHandle<VerdexBindingsConfig>()->Config();
    const auto game = Config::GetHandle<orbaneconfiguration::VerdexConfig>()->Config();
    std::vector<std::shared_ptr<ConfigBinding>> bindings;
    auto append = [&](const BindingList& list, const char* record, const char* member) {
        if (!list) {
            // One null in catalog data must not stop the configuration service: no bindings from this list.
            logger_->LogWarning(std::string("The binding list ") + record + "." + member +
                                " is null; it is read as an empty list.");
            return;
        }
        bindings.insert(bindings.end(), list->begin(), list->end());
    };
    // The SDK's list goes first, so its binding wins when the game binds the same property.
    append(own->Bindings, "sdk-verdex-bindings", "Bindings");
    append(game->ConfigBindings, "sdk-verdex", "ConfigBindings");
    bindingsRegistry_ = std::make_unique<BindingsRegistry>(bindings);
}

// An empty hash counts as no hash. From the start, "h1" makes a new patch, "h1" again does
// nothing, and an empty hash after it makes another new patch.
void VerdexPatchSource::OnConfigUpdated() {
    const std::string& hash = Orbane::Config::SegmentationIdentifiers().ConfigHash;
    const std::optional<std::string> current = hash.empty() ? std::nullopt : std::optional<std::string>(hash);
    if (current == configHash_) return;
    configHash_ = current;
    // Set before the request, so an update started by that call already sees the new GUID.
    patchGuid_ = Guid::NewGuid();
    Config::RequestCatalogUpdate();
}

eng::Task<Patch> VerdexPatchSource::ReadPatchAsync() {
    Patch patch;
    patch.Guid = patchGuid_;
    if (bindingsRegistry_) {
        auto& raw = Orbane::Config::PexoDatabase().Raw;
        for (const ConfigBinding& binding : bindingsRegistry_->SortedBindings()) {
            const auto* cell = raw.TryGet(binding.VerdexVariableName);
            // A null answer is no value: the record keeps its own.
            if (!cell || cell->Value().is_null()) continue;
            // Operations keep the registry's order, broad before narrow, and PatchApplier
            // preserves it within a patch.
            patch.Operations.push_back(
                std::make_shared<MergePatchOperation>(binding.ConfigId, *binding.PropertyPath(), cell->Value()));
        }
    }
    return eng::Task<Patch>::FromResult(std::move(patch));
}

void VerdexPatchSource::Deinitialize() {
    if (subscription_) Orbane::Config::ConfigUpdated().Remove(*subscription_);
    // Clearing the token lets a later Initialize subscribe again. The hash and GUID stay, so the
    // same hash does not count as new then.
    subscription_.reset();
    bindingsRegistry_.reset();
}

}  // namespace sdk::configuration
