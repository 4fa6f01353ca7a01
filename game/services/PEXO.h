#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/services/PEXOKeys.h"
#include "sdk/variables/Observable.h"

namespace game {

namespace pexo {
// The C++ type of each value type of the key table.
using Bool = bool;
using Int = int32_t;
using Double = double;
using String = std::string;
}  // namespace pexo

/// The value type of a remote variable.
enum class PexoType { Bool, Int, Double, String };

/// The catalogue of remote variables: each getter hands back the store's cell for its key, registering the
/// compiled-in default on first use (a fetched value wins). A numeric key's getter refuses a stored value outside
/// its range (logged as a warning naming key and value) and sets the cell back to the value it took before. Callers
/// read the value at once and keep nothing.
class PEXO {
public:
#define QUORL_PEXO_DECLARE(type, key, value, property, ...) static Orbane::Observable<pexo::type>& property();
    QUORL_PEXO_KEYS(QUORL_PEXO_DECLARE)
#undef QUORL_PEXO_DECLARE

    using Value = std::variant<bool, int32_t, double, std::string>;
    /// One key of the catalogue.
    struct Entry {
        const char* key;
        PexoType type;
        Value defaultValue;
        const char* property;
        /// Reads the key through its property, as the game does.
        Value (*read)();
        /// The values a numeric key takes (min, max); none for the other kinds.
        std::optional<std::pair<double, double>> range;
    };
    /// Every key, in key order.
    static const std::vector<Entry>& Catalogue();
};

}  // namespace game
