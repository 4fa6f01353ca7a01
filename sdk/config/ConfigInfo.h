#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "eng/core/Object.h"
#include "eng/json/Json.h"
#include "sdk/config/ConfigAttribute.h"
#include "sdk/config/serialization/ConfigSerialization.h"

namespace sdk::configuration {

/// A record type that breaks the rules of config types.
class InvalidConfigTypeException : public std::runtime_error {
public:
    InvalidConfigTypeException(const std::string& type, const std::string& reason)
        : std::runtime_error("Type " + type + " is an invalid config type. " + reason) {}
};

/// What the service knows of one record class: its marker, its validity facts and how to make an instance.
struct ConfigTypeEntry {
    std::type_index type = typeid(void);
    std::string name;
    bool isAbstract = false;
    bool isEngineObject = false;
    std::optional<ConfigAttribute> attribute;
    /// A new record with its defaults, with the catalog entry (a JSON object) read over them when given.
    std::function<std::shared_ptr<const void>(const eng::Json* entry)> make;

    template <class T>
    static ConfigTypeEntry Of(std::string className) {
        ConfigTypeEntry e;
        e.type = typeid(T);
        e.name = std::move(className);
        e.isAbstract = std::is_abstract_v<T>;
        e.isEngineObject = std::is_base_of_v<eng::Object, T>;
        e.attribute = T::Attribute;
        if constexpr (!std::is_abstract_v<T>) {
            e.make = [id = std::string(T::Attribute.Id)](const eng::Json* entry) -> std::shared_ptr<const void> {
                if (!entry) return std::make_shared<const T>();
                return std::shared_ptr<const T>(ReadRecord<T>(*entry, id));
            };
        }
        return e;
    }
};

/// The config record types of the program and the config ids they carry. A record type is known once it is
/// registered: `ConfigInfo::Register<LoggerConfig>("LoggerConfig");` (the SDK's own records are registered
/// here; a higher layer registers its records when it is installed).
class ConfigInfo {
public:
    /// The fifteen config ids of the program, whether or not their record class is built yet.
    static const std::vector<std::string_view>& KnownConfigIds();

    template <class T>
    static void Register(std::string className) {
        Register(ConfigTypeEntry::Of<T>(std::move(className)));
    }
    /// Adds a record type (a second registration of a type or id is ignored).
    static void Register(ConfigTypeEntry entry);

    /// Every valid registered record type, in registration order.
    static std::vector<const ConfigTypeEntry*> ConfigTypes();
    /// The marker; throws InvalidConfigTypeException for an abstract class, an engine object or a class
    /// without a marker, and std::invalid_argument for no type.
    static const ConfigAttribute& GetConfigAttribute(const ConfigTypeEntry* type);
    static bool IsValidConfigType(const ConfigTypeEntry* type);
    /// The first record type whose id is `id` (case-sensitive), or null.
    static const ConfigTypeEntry* GetConfigType(std::string_view id);
    /// The registered entry of a type, or null.
    static const ConfigTypeEntry* Find(std::type_index type);
    template <class T>
    static const ConfigTypeEntry& Get() {
        if (const ConfigTypeEntry* e = Find(typeid(T))) return *e;
        throw InvalidConfigTypeException(typeid(T).name(), "It is not registered with ConfigInfo.");
    }
};

}  // namespace sdk::configuration
