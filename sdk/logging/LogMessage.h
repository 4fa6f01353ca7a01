#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "sdk/core/ILogger.h"

namespace sdk::logging {

/// A set of levels (bit flags), as the "sdk-logger" record names them.
enum class LogLevels : uint32_t { None = 0, Trace = 1, Info = 2, Warning = 4, Error = 8, All = 15 };
constexpr LogLevels operator|(LogLevels a, LogLevels b) {
    return static_cast<LogLevels>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr LogLevels FlagOf(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
            return LogLevels::Trace;
        case LogLevel::Info:
            return LogLevels::Info;
        case LogLevel::Warning:
            return LogLevels::Warning;
        case LogLevel::Error:
            return LogLevels::Error;
    }
    return LogLevels::None;
}
constexpr bool Contains(LogLevels set, LogLevel level) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(FlagOf(level))) != 0;
}

/// One frame of a captured stack. An empty method reads "<unknown method>"; line 0 means no file information.
struct StackFrame {
    std::string className;
    std::string method;
    std::string parameters;
    std::string file;
    int line = 0;
};
using StackTrace = std::vector<StackFrame>;

/// Every prefix of `category` that ends before a ".", longest first ("A.B.C" gives "A.B.C", "A.B", "A").
std::vector<std::string> SourceCategoriesOf(std::string_view category);

/// One message on its way to the outputs.
struct LogMessage {
    std::string Message;
    LogLevel Level = LogLevel::Trace;
    /// Captured when the options ask for one.
    std::shared_ptr<const StackTrace> Trace;
    /// Most specific first; shared with the logger that made the message.
    std::shared_ptr<const std::vector<std::string>> SourceCategories;
    const void* Context = nullptr;
    std::exception_ptr Exception;
    std::chrono::system_clock::time_point Timestamp;

    /// The most specific category, or empty.
    std::string_view Category() const {
        return SourceCategories && !SourceCategories->empty() ? std::string_view(SourceCategories->front())
                                                              : std::string_view();
    }
};

/// The frames of the calling thread's stack, the capture itself and the logging classes left out.
StackTrace CaptureStackTrace();

}  // namespace sdk::logging
