#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

enum class TypeFilters { None = 0, IncludeAbstract = 1, IncludeInterfaces = 2 };
constexpr TypeFilters operator|(TypeFilters a, TypeFilters b) {
    return static_cast<TypeFilters>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(TypeFilters set, TypeFilters flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

/// One entry of the type table: what C++ cannot find by itself (names, bases, how to make one).
struct TypeEntry {
    std::string fullName;
    std::vector<std::string> formerNames;
    /// Full names of every base class and interface, direct or not.
    std::vector<std::string> bases;
    bool isAbstract = false;
    bool isInterface = false;
    std::function<std::shared_ptr<void>()> create;
};

/// The type table behind lookups by name and by base, filled by the SDK's modules as they register their
/// types (process-wide, in registration order; the first type of a name wins).
class ReflectionUtility {
public:
    static void Register(TypeEntry entry);
    /// The type of that full name, or of that former name; null when unknown.
    static const TypeEntry* GetType(std::string_view name);
    /// A new instance, or null for no type or a type that cannot be made.
    static std::shared_ptr<void> CreateInstance(const TypeEntry* type);
    /// Every type deriving from or implementing `baseFullName`, in table order; abstract classes and interfaces
    /// only when the filters ask for them.
    static std::vector<const TypeEntry*> GetImplementingTypes(std::string_view baseFullName,
                                                              TypeFilters filters = TypeFilters::None);
};

}  // namespace sdk
