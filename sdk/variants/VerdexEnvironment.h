#pragma once

#include <string>

namespace Verdex {

/// The active live-ops environment.
struct VerdexEnvironment {
    std::string Name;
};

}  // namespace Verdex
