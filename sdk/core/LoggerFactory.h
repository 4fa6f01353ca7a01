#pragma once

#include <memory>
#include <string_view>

#include "sdk/core/ILogger.h"

namespace sdk {

/// Where SDK code gets its loggers. Until a factory is installed the fallback factory serves, writing each
/// message straight to the engine's log under its category.
class LoggerFactory {
public:
    /// The factory in use (the fallback one when none was installed).
    static ILoggerFactory& Instance();
    /// Installs `factory` for the loggers created from now on; null restores the fallback factory.
    static void SetInstance(std::shared_ptr<ILoggerFactory> factory);
    /// A logger for `category` (by convention the class's full name, dotted).
    static std::shared_ptr<ILogger> Create(std::string_view category);
};

}  // namespace sdk
