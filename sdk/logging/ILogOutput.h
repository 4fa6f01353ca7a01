#pragma once

#include <span>
#include <string_view>

#include "sdk/logging/LogMessage.h"

namespace sdk::logging {

/// Where the logging stream writes. Called by one message processor at a time, from its worker thread or, in
/// synchronous delivery, from the thread that logged.
class ILogOutput {
public:
    virtual ~ILogOutput() = default;
    /// The type name `OutputsForDiscardedLogs` lists.
    virtual std::string_view TypeName() const = 0;
    /// Readies the output; false drops it from the stream.
    virtual bool Initialize() = 0;
    virtual void Push(std::span<const LogMessage> messages) = 0;
    /// Whether a plain line (no exception, no stack) logged on this thread can be written straight away, without
    /// building its message: the steady path of synchronous delivery.
    virtual bool CanWriteNow() const { return false; }
    virtual void WriteNow(LogLevel level, std::string_view category, std::string_view text) {}
};

}  // namespace sdk::logging
