#pragma once

#include <memory>
#include <optional>

#include "sdk/core/io/IFileSystem.h"
#include "sdk/variants/VerdexEnvironment.h"

namespace Verdex {

/// The active live-ops environment: the data file "Quorl/liveops_active_environment.json" ({"name": ...}),
/// read once; no file means none.
class ActiveEnvironmentProvider {
public:
    static constexpr const char* AssetPath = "Quorl/liveops_active_environment.json";

    explicit ActiveEnvironmentProvider(std::shared_ptr<sdk::IFileSystem> fileSystem);
    const std::optional<VerdexEnvironment>& ActiveEnvironment();

private:
    std::shared_ptr<sdk::IFileSystem> fileSystem_;
    bool read_ = false;
    std::optional<VerdexEnvironment> environment_;
};

}  // namespace Verdex
