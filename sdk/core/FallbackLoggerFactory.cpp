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
        // No world (a static torn down late, a thread outliving its world): there is nowhere to write.
        if (!eng::World::HasCurrent()) return;
        // A plain line on the main thread goes straight to the log, which copies it: no text is built.
        if (!exception && ThreadUtils::IsMainThread()) {
            eng::Debug::Write(EngineLevel(level), category_, message);
            return;
        }
        std::string text(message);
        if (exception) {
            if (!text.empty()) text += "\n";
            text += DescribeException(exception);
        }
        ThreadUtils::RunOnMainThread([level, category = category_, text = std::move(text)] {
            if (eng::World::HasCurrent()) eng::Debug::Write(EngineLevel(level), category, text);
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
