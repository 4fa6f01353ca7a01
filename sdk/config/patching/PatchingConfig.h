#pragma once

#include <vector>

#include "sdk/config/ConfigAttribute.h"
#include "sdk/config/serialization/ConfigSerialization.h"
#include "sdk/core/ReflectionUtility.h"

namespace sdk::configuration {

/// "sdk-config-patching": how patch sources are ranked. With `UseAllPatchSources` each source has its own
/// default priority; otherwise its position in `IncludedPatchSources` (-1 for a source not listed, which still
/// applies, first).
struct PatchingConfig {
    static constexpr ConfigAttribute Attribute{.Id = "sdk-config-patching", .CanCreateManually = false};
    bool UseAllPatchSources = true;
    std::vector<const sdk::TypeEntry*> IncludedPatchSources;
    static void Describe(MemberTable<PatchingConfig>& m) {
        m.Add("UseAllPatchSources", &PatchingConfig::UseAllPatchSources)
            .Add("IncludedPatchSources", &PatchingConfig::IncludedPatchSources);
    }
};

}  // namespace sdk::configuration
