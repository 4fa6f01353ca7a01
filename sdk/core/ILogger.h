#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace sdk {

enum class LogLevel { Trace = 0, Info = 1000, Warning = 2000, Error = 3000 };

/// A logger of one category. `context` names the object a message is about (may be null); an exception, when
/// given, is appended to the message.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Log(LogLevel level, std::string_view message, const void* context, std::exception_ptr exception) = 0;
    void LogTrace(std::string_view message) { Log(LogLevel::Trace, message, nullptr, nullptr); }
    void LogInfo(std::string_view message) { Log(LogLevel::Info, message, nullptr, nullptr); }
    void LogWarning(std::string_view message) { Log(LogLevel::Warning, message, nullptr, nullptr); }
    void LogError(std::string_view message) { Log(LogLevel::Error, message, nullptr, nullptr); }
    void LogError(std::exception_ptr exception, const void* context) {
        Log(LogLevel::Error, {}, context, std::move(exception));
    }
    void LogError(std::string_view message, std::exception_ptr exception) {
        Log(LogLevel::Error, message, nullptr, std::move(exception));
    }
};

/// Makes the loggers of the SDK's categories.
class ILoggerFactory {
public:
    virtual ~ILoggerFactory() = default;
    virtual std::shared_ptr<ILogger> Create(std::string_view category) = 0;
    /// Writes what the factory's loggers still hold, on the calling thread.
    virtual void Flush() {}
    /// Ends the factory's worker threads after writing what they hold; later messages are written at once.
    virtual void Shutdown() {}
};

/// The message of an exception as logs show it ("<type> <what>"), or empty for none.
std::string DescribeException(const std::exception_ptr& exception);

}  // namespace sdk
