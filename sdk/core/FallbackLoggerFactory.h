#pragma once

#include "sdk/core/ILogger.h"

namespace sdk {

/// Loggers that write to the engine's log of the current world. A message logged off the main thread is
/// posted to the main thread first, because the engine's log is not thread-safe.
class FallbackLoggerFactory : public ILoggerFactory {
public:
    std::shared_ptr<ILogger> Create(std::string_view category) override;
};

}  // namespace sdk
