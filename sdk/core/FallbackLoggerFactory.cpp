#include "sdk/core/FallbackLoggerFactory.h"

#include <string>

#include "eng/World.h"
#include "sdk/core/ThreadUtils.h"

namespace sdk {

namespace {

eng::LogLevel EngineLevel(LogLevel level) {
    if (level >= LogLevel::Error) return eng::LogLevel::Error;
    if (level >= LogLevel::Warning) return eng::LogLevel::Warning;
    if (level >= LogLevel::Info) return eng::LogLevel::Info;
    return eng::LogLevel::Trace;
}

class EngineLogger : public ILogger {
public:
    explicit EngineLogger(std::string category) : category_(std::move(category)) {}

    void Log(LogLevel level, std::string_view message, const void*, std::exception_ptr exception) override {
        std::string text(message);
        if (exception) {
            if (!text.empty()) text += "\n";
            text += DescribeException(exception);
        }
        // No world (a static torn down late, a thread outliving its world): there is nowhere to write.
        if (!eng::World::HasCurrent()) return;
        ThreadUtils::RunOnMainThread([level, category = category_, text = std::move(text)]() mutable {
            if (eng::World::HasCurrent()) eng::Debug::Write(EngineLevel(level), std::move(category), std::move(text));
        });
    }

private:
    std::string category_;
};

}  // namespace

std::shared_ptr<ILogger> FallbackLoggerFactory::Create(std::string_view category) {
    return std::make_shared<EngineLogger>(std::string(category));
}

}  // namespace sdk
