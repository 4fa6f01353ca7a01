#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/core/ILogger.h"
#include "sdk/logging/EngineLogOutput.h"
#include "sdk/logging/FilteredLogStream.h"

namespace sdk::logging {

/// The logger of one category: stamps each message with the category and its parents and hands it to the stream.
class StreamLogger : public ILogger {
public:
    StreamLogger(std::shared_ptr<FilteredLogStream> stream, std::string_view category);
    void Log(LogLevel level, std::string_view message, const void* context, std::exception_ptr exception) override;
    const std::vector<std::string>& SourceCategories() const { return *categories_; }

private:
    std::shared_ptr<FilteredLogStream> stream_;
    std::shared_ptr<const std::vector<std::string>> categories_;
};

/// The factory the SDK installs at start-up: one filtered stream over the log outputs, one `StreamLogger` per
/// `Create`.
class StreamLoggerFactory : public ILoggerFactory {
public:
    /// The engine's log is the one output of this system.
    explicit StreamLoggerFactory(const LoggerConfig& config = {}, LogDelivery delivery = LogDelivery::Synchronous);
    StreamLoggerFactory(std::vector<std::shared_ptr<ILogOutput>> outputs, const LoggerConfig& config,
                        LogDelivery delivery,
                        std::chrono::milliseconds interval = AsyncMessageProcessor::kDefaultInterval);

    void Initialize() { stream_->Initialize(); }
    std::shared_ptr<ILogger> Create(std::string_view category) override;
    /// Takes an update of the "sdk-logger" record: the stream's filter and the outputs that format by it.
    void SetConfig(const LoggerConfig& config);
    void Flush() override { stream_->Flush(); }
    void Shutdown() override { stream_->Shutdown(); }
    FilteredLogStream& Stream() { return *stream_; }

private:
    std::shared_ptr<EngineLogOutput> engineOutput_;
    std::shared_ptr<FilteredLogStream> stream_;
};

}  // namespace sdk::logging
