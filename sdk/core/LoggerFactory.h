#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>

#include "sdk/core/ILogger.h"

namespace sdk {

/// Where SDK code gets its loggers. Until a factory is installed the fallback factory serves, writing each
/// message straight to the engine's log under its category. The installed factory is the current world's: it goes
/// with the world, and the next world starts with the fallback one.
class LoggerFactory {
public:
    /// The factory in use (the fallback one when none was installed).
    static ILoggerFactory& Instance();
    /// Installs `factory` in the current world for the loggers created from now on; null restores the fallback
    /// factory. Without a world there is nowhere to keep it, and nothing happens.
    static void SetInstance(std::shared_ptr<ILoggerFactory> factory);
    /// A logger for `category` (by convention the class's full name, dotted).
    static std::shared_ptr<ILogger> Create(std::string_view category);
    /// A logger whose category is the type's full name, dotted ("a::B" gives "a.B"). SDK classes use the
    /// constants of sdk/logging/LogCategories.h instead, which name them in the SDK's namespaces.
    static std::shared_ptr<ILogger> Create(const std::type_info& type);
    template <class T>
    static std::shared_ptr<ILogger> Create() {
        return Create(typeid(T));
    }
    /// The SDK's start-up step: installs and initialises the stream factory unless one is installed already,
    /// filtered by the "sdk-logger" record the current world's data ships (the record's defaults without one; a
    /// broken one is logged and the defaults apply) and written synchronously. Loggers made earlier keep writing
    /// straight to the engine's log.
    static void InstallStreamFactory();
    /// Once the configuration is up, the stream factory follows its catalog's "sdk-logger" record, now and after
    /// every catalog update (a patched filter applies at once); without that record the shipped one stays. A
    /// broken record is logged and its defaults apply.
    static void FollowConfigCatalog();
    /// Writes what the installed factory still holds (the quit path calls it).
    static void Flush();
};

}  // namespace sdk
