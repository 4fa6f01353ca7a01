#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace game {

/// One value of an enumeration with the name designer data and analytics use for it.
template <class E>
struct NamedValue {
    E value;
    std::string_view name;
};

/// The name of `value` in `table`; empty when the table does not hold it.
template <class E>
std::string_view NameIn(std::span<const NamedValue<E>> table, E value) {
    for (const NamedValue<E>& entry : table)
        if (entry.value == value) return entry.name;
    return {};
}

/// The value named `name` in `table`, compared exactly.
template <class E>
std::optional<E> ValueIn(std::span<const NamedValue<E>> table, std::string_view name) {
    for (const NamedValue<E>& entry : table)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

/// The value whose number is `number` in `table`.
template <class E>
std::optional<E> ValueIn(std::span<const NamedValue<E>> table, long long number) {
    for (const NamedValue<E>& entry : table)
        if (static_cast<long long>(entry.value) == number) return entry.value;
    return std::nullopt;
}

}  // namespace game
