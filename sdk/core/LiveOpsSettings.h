#pragma once

#include <string>

namespace sdk {

/// Where the live-ops endpoint lives, as the command line was given it; empty means the built-in default.
/// One per world: `eng::World::Current().Service<sdk::LiveOpsSettings>()`.
struct LiveOpsSettings {
    std::string url;
};

}  // namespace sdk
