#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Orbane {

/// The older per-type store of remote values, kept in step with the typed collections on every update.
/// One per world. Types: bool, int32_t, double, std::string.
template <class T>
class DynamicVariable {
public:
    /// The stored value or `defaultValue`; before the store is initialised, a warning and `defaultValue`.
    static T Get(std::string_view key, T defaultValue);
    static std::optional<T> TryGet(std::string_view key);
    static void Set(std::string_view key, T value);
    static void Clear();

private:
    struct Store {
        std::unordered_map<std::string, T> values;
    };
    static Store& Current();
};

}  // namespace Orbane
