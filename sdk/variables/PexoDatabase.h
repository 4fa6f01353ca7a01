#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "eng/json/Json.h"
#include "sdk/core/ILogger.h"
#include "sdk/variables/PexoCollection.h"

namespace Orbane {

/// The remote-variable store: one collection per value type, and the JSON token last received per key.
class PexoDatabase {
public:
    PexoDatabase();

    PexoCollection<bool> Booleans;
    PexoCollection<int32_t> Ints;
    PexoCollection<double> Doubles;
    PexoCollection<std::string> Strings;
    /// The token last received for each key (stored under the upper-case key).
    PexoCollection<eng::Json> Raw;

    /// Applies remote values (a JSON object, in its key order). A value goes to the collection of its JSON kind:
    /// strings, objects and arrays (as JSON text) to `Strings`, integers to `Ints`, floats to `Doubles`,
    /// booleans to `Booleans`; a key whose token equals the one last received is skipped. Other kinds, and
    /// integers outside 32 bits, are logged and skipped.
    void Update(const eng::Json& parameters);

private:
    std::shared_ptr<sdk::ILogger> logger_;
};

}  // namespace Orbane
