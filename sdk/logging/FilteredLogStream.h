#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "sdk/logging/AsyncMessageProcessor.h"
#include "sdk/logging/LoggerConfig.h"

namespace sdk::logging {

/// How accepted messages reach the outputs.
enum class LogDelivery {
    /// Two worker threads (regular and discarded messages) write in batches.
    Background,
    /// Written on the logging thread as it logs, so the engine's log keeps the order of the frames.
    Synchronous,
};

/// Filters messages by category and level and hands them to the outputs; keeps what is logged before it is
/// initialised and writes it, in order, at initialisation.
class FilteredLogStream {
public:
    FilteredLogStream(std::vector<std::shared_ptr<ILogOutput>> outputs, const LoggerConfig& config,
                      LogDelivery delivery,
                      std::chrono::milliseconds interval = AsyncMessageProcessor::kDefaultInterval);
    ~FilteredLogStream();

    /// Initialises the outputs (last discovered first; one that reports itself unusable is dropped), starts the
    /// processors and writes the queued messages. A second call does nothing.
    void Initialize();
    bool Initialized() const { return initialized_.load(); }

    void Log(LogLevel level, std::string_view text, const std::shared_ptr<const std::vector<std::string>>& categories,
             const void* context, std::exception_ptr exception);

    /// Replaces the filter and options for later messages (an update of the "sdk-logger" record).
    void SetConfig(const LoggerConfig& config);
    LoggerConfig Config() const;

    /// Writes everything the processors hold, on the calling thread.
    void Flush();
    /// Ends both workers after writing what they hold.
    void Shutdown();

    static constexpr std::string_view kEarlyNotice =
        "Logging before initialization, the logs will be processed after the log factory is initialized.";

private:
    void Dispatch(LogMessage message);
    void DrainQueue();
    bool QueueEmpty();
    std::shared_ptr<const LoggerConfig> CurrentConfig() const;

    std::vector<std::shared_ptr<ILogOutput>> outputs_;
    LogDelivery delivery_;
    std::chrono::milliseconds interval_;
    mutable std::mutex configMutex_;
    std::shared_ptr<const LoggerConfig> config_;
    std::mutex queueMutex_;
    std::deque<LogMessage> queue_;
    std::atomic<bool> noticeWritten_{false};
    std::atomic<bool> initialized_{false};
    std::mutex initMutex_;
    std::unique_ptr<AsyncMessageProcessor> regular_;
    std::unique_ptr<AsyncMessageProcessor> discarded_;
};

}  // namespace sdk::logging
