#pragma once

#include <string>

namespace sdk {

class Guid {
public:
    static constexpr const char* Empty = "00000000-0000-0000-0000-000000000000";
    /// A random (version 4) identifier in its 36-character hyphenated lower-case form. It never draws from the
    /// engine's seeded generator, so making ids cannot change what a seed plays.
    static std::string NewGuid();
};

}  // namespace sdk
