#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/core/Event.h"
#include "sdk/config/ConfigAttribute.h"
#include "sdk/config/patching/JsonMerge.h"
#include "sdk/config/patching/Patching.h"
#include "sdk/config/serialization/ConfigSerialization.h"
#include "sdk/core/ILogger.h"

namespace sdk::configuration {

/// Binds one remote variable of the testing answer to a property of a config record.
struct ConfigBinding {
    std::string VerdexVariableName;
    std::string ConfigId;
    /// Property path text inside the record; empty binds the whole record.
    std::string ConfigPropertyPath;

    bool IsValid() const { return !VerdexVariableName.empty() && !ConfigId.empty() && PropertyPath().has_value(); }
    std::optional<configuration::PropertyPath> PropertyPath() const {
        return configuration::PropertyPath::Parse(ConfigPropertyPath);
    }

    static void Describe(MemberTable<ConfigBinding>& m) {
        m.Add("VerdexVariableName", &ConfigBinding::VerdexVariableName)
            .Add("ConfigId", &ConfigBinding::ConfigId)
            .Add("ConfigPropertyPath", &ConfigBinding::ConfigPropertyPath);
    }
};

/// A binding list as records hold it: absent (JSON null) or a list whose entries may be absent.
using BindingList = std::optional<std::vector<std::shared_ptr<ConfigBinding>>>;

/// "sdk-verdex-bindings": the SDK's own bindings.
struct VerdexBindingsConfig {
    static constexpr ConfigAttribute Attribute{
        .Id = "sdk-verdex-bindings", .IsReadOnly = true, .CanCreateManually = false};
    BindingList Bindings = BindingList::value_type{};
    static void Describe(MemberTable<VerdexBindingsConfig>& m) { m.Add("Bindings", &VerdexBindingsConfig::Bindings); }
};

}  // namespace sdk::configuration

namespace sdk::orbaneconfiguration {

/// "sdk-verdex": the game's bindings (not the variant-testing snapshot `Verdex::VerdexConfig`).
struct VerdexConfig {
    static constexpr configuration::ConfigAttribute Attribute{.Id = "sdk-verdex"};
    configuration::BindingList ConfigBindings = configuration::BindingList::value_type{};
    static void Describe(configuration::MemberTable<VerdexConfig>& m) {
        m.Add("ConfigBindings", &VerdexConfig::ConfigBindings);
    }
};

}  // namespace sdk::orbaneconfiguration

namespace sdk::configuration {

/// The valid bindings, fewest path parts first, one per (config id, path); overlaps are warned about.
class BindingsRegistry {
public:
    explicit BindingsRegistry(const std::vector<std::shared_ptr<ConfigBinding>>& bindings);
    const std::vector<ConfigBinding>& SortedBindings() const { return sortedBindings_; }
    /// True when `a` has fewer parts than `b` and each equals `b`'s part at its place.
    static bool IsPrefixOf(const PropertyPath& a, const PropertyPath& b);

private:
    std::vector<ConfigBinding> sortedBindings_;
};

/// Turns bound remote variables of the testing answer into patches: a new patch (a new GUID and a catalog
/// update) whenever the answer's config hash changes.
class VerdexPatchSource : public IPatchSource {
public:
    static constexpr const char* FullName = "Quorl.Sdk.OrbaneConfiguration.VerdexPatchSource";

    VerdexPatchSource();
    ~VerdexPatchSource() override;

    int DefaultPatchPriority() const override { return 10; }
    const std::string& PatchGuid() const override { return patchGuid_; }
    void Initialize() override;
    eng::Task<Patch> ReadPatchAsync() override;
    void Deinitialize() override;
    std::string TypeFullName() const override { return FullName; }

    /// The remote-variable runtime announced a configuration.
    void OnConfigUpdated();
    const BindingsRegistry* Registry() const { return bindingsRegistry_.get(); }

    /// Puts the source into the type table, where the configuration facade finds its patch sources.
    static void RegisterType();

private:
    std::unique_ptr<BindingsRegistry> bindingsRegistry_;
    std::optional<std::string> configHash_;
    std::string patchGuid_;
    std::optional<eng::EventToken> subscription_;
    std::shared_ptr<ILogger> logger_;
    std::shared_ptr<void> alive_ = std::make_shared<int>(0);
};

}  // namespace sdk::configuration
