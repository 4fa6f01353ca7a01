#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "eng/core/Log.h"
#include "sdk/logging/ILogOutput.h"
#include "sdk/logging/LoggerConfig.h"

namespace sdk::logging {

/// Writes messages to the engine's log of the current world. The engine's log belongs to the main thread: a
/// batch pushed there is written at once; one pushed from a worker is kept and written, in push order, at the
/// main thread's next posted-work phase, so lines never overtake one another.
class EngineLogOutput : public ILogOutput, public std::enable_shared_from_this<EngineLogOutput> {
public:
    explicit EngineLogOutput(const LoggerConfig& config = {});
    std::string_view TypeName() const override { return "EngineLogOutput"; }
    bool Initialize() override { return true; }
    void Push(std::span<const LogMessage> messages) override;
    /// On the main thread, with nothing waiting and no prefix to add.
    bool CanWriteNow() const override;
    void WriteNow(LogLevel level, std::string_view category, std::string_view text) override;
    /// Applies an update of the "sdk-logger" record (prefix, file information) to later messages.
    void SetConfig(const LoggerConfig& config);

    /// The text a message is written as: the message, the exception chain, the stack, the category prefix.
    static std::string Format(const LogMessage& message, bool prefixWithCategory, bool fileInfo);
    static eng::LogLevel EngineLevel(LogLevel level);

private:
    struct Line {
        eng::LogLevel level;
        std::string category;
        std::string text;
    };
    void Drain();

    mutable std::mutex mutex_;
    bool prefix_ = false;
    bool fileInfo_ = true;
    std::vector<Line> pending_;
    bool drainPosted_ = false;
};

}  // namespace sdk::logging
