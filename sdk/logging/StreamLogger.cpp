/*
 * Connects named loggers to one shared stream. The factory builds the stream over its outputs,
 * each logger it creates expands its category once, and every log call then passes that same list
 * to the stream, which does the filtering.
 */
#include "sdk/logging/StreamLogger.h"

#include "sdk/logging/EngineLogOutput.h"

namespace sdk::logging {

std::vector<std::string> SourceCategoriesOf(std::string_view category) {
    std::vector<std::string> out;
    if (category.empty()) return out;
    out.emplace_back(category);
    // "Quorl.Sdk.Ads" gives itself, "Quorl.Sdk" and "Quorl". The `dot > 0` test ends the walk at a
    // leading dot, where `dot - 1` would wrap round and restart the search from the end.
    for (size_t dot = category.rfind('.'); dot != std::string_view::npos && dot > 0; dot = category.rfind('.', dot - 1))
        out.emplace_back(category.substr(0, dot));
    return out;
}

StreamLogger::StreamLogger(std::shared_ptr<FilteredLogStream> stream, std::string_view category)
    : stream_(std::move(stream)),
      categories_(std::make_shared<const std::vector<std::string>>(SourceCategoriesOf(category))) {}

void StreamLogger::Log(LogLevel level, std::string_view message, const void* context, std::exception_ptr exception) {
    stream_->Log(level, message, categories_, context, std::move(exception));
}

StreamLoggerFactory::StreamLoggerFactory(const LoggerConfig& config, LogDelivery delivery)
    : engineOutput_(std::make_shared<EngineLogOutput>(config)),
      stream_(std::make_shared<FilteredLogStream>(std::vector<std::shared_ptr<ILogOutput>>{engineOutput_}, config,
                                                  delivery)) {}

// `engineOutput_` stays null here, so a later `SetConfig` reaches the stream but not the outputs
// passed in.
StreamLoggerFactory::StreamLoggerFactory(std::vector<std::shared_ptr<ILogOutput>> outputs, const LoggerConfig& config,
                                         LogDelivery delivery, std::chrono::milliseconds interval)
    : stream_(std::make_shared<FilteredLogStream>(std::move(outputs), config, delivery, interval)) {}

// The logger shares ownership of the stream, so it remains usable after the factory is gone.
std::shared_ptr<ILogger> StreamLoggerFactory::Create(std::string_view category) {
    return std::make_shared<StreamLogger>(stream_, category);
}

void StreamLoggerFactory::SetConfig(const LoggerConfig& config) {
    stream_->SetConfig(config);
    if (engineOutput_) engineOutput_->SetConfig(config);
}

}  // namespace sdk::logging
