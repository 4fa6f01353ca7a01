/*
 * Turns log messages into lines of text and writes them to the engine's log on the main thread.
 * Push formats a batch into pending_, then drains it directly on the main thread or posts a drain
 * from another one. WriteNow goes around the waiting list for a plain line, so it must follow a
 * CanWriteNow that returned true. mutex_ guards the settings, the waiting lines and the
 * drainPosted_ flag.
 */
#include "sdk/logging/EngineLogOutput.h"

#include <cstdlib>
#include <typeinfo>

#include <cxxabi.h>

#include "eng/World.h"
#include "sdk/core/ThreadUtils.h"

namespace sdk::logging {

namespace {

// Gives the readable name of a type, or the raw one when demangling fails. The demangled text is
// allocated with malloc, so it is copied and then released with free.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    std::free(name);
    // std::throw_with_nested wraps the thrown type; the log names what the code threw.
    constexpr std::string_view wrapper = "std::_Nested_exception<";
    // Cuts the wrapper and its closing bracket: "std::_Nested_exception<Foo>" becomes "Foo".
    if (out.starts_with(wrapper) && out.ends_with('>'))
        out = out.substr(wrapper.size(), out.size() - wrapper.size() - 1);
    return out;
}

/// The chain of an exception, outermost first: type and message of each.
std::vector<std::pair<std::string, std::string>> Chain(std::exception_ptr current) {
    std::vector<std::pair<std::string, std::string>> chain;
    // Stops at 32 entries, so a longer chain loses its innermost exceptions.
    while (current && chain.size() < 32) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            chain.emplace_back(TypeName(typeid(e)), e.what());
            // An exception that carries no nested one makes the cast null, which ends the loop.
            const auto* nested = dynamic_cast<const std::nested_exception*>(&e);
            current = nested ? nested->nested_ptr() : nullptr;
        } catch (...) {
            // Something other than a std::exception has no message to read and no way further in,
            // so the chain ends here.
            chain.emplace_back("unknown exception", "");
            current = nullptr;
        }
    }
    return chain;
}

}  // namespace

EngineLogOutput::EngineLogOutput(const LoggerConfig& config) { SetConfig(config); }

void EngineLogOutput::SetConfig(const LoggerConfig& config) {
    // Both settings change under the lock Push formats with, so no batch sees one old and one new.
    std::lock_guard lock(mutex_);
    prefix_ = config.PrefixLogMessageWithItsCategory;
    fileInfo_ = config.StackTraceOptions.EnableFileInfo;
}

eng::LogLevel EngineLogOutput::EngineLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return eng::LogLevel::Error;
        case LogLevel::Warning:
            return eng::LogLevel::Warning;
        case LogLevel::Info:
            return eng::LogLevel::Info;
        // Shares the return below with values outside the enumeration.
        case LogLevel::Trace:
            break;
    }
    return eng::LogLevel::Trace;
}

std::string EngineLogOutput::Format(const LogMessage& message, bool prefixWithCategory, bool fileInfo) {
    std::string text;
    if (prefixWithCategory && !message.Category().empty()) text.append("[").append(message.Category()).append("] ");
    text += message.Message;
    if (message.Exception) {
        // Innermost first, as the failure happened; each wrapper after it.
        auto chain = Chain(message.Exception);
        // For message "Load failed" and an exception B wrapped around A, the lines are "Load
        // failed", then "A: " with its text, then "Rethrow as B: " with its text.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            // Without a message or prefix the text does not begin with an empty line.
            if (!text.empty()) text += '\n';
            if (it != chain.rbegin()) text += "Rethrow as ";
            text.append(it->first).append(": ").append(it->second);
        }
    }
    if (message.Trace)
        for (const StackFrame& frame : *message.Trace) {
            text += '\n';
            if (frame.method.empty()) {
                text += "<unknown method>";
            } else {
                text.append(frame.className).append(":").append(frame.method);
                text.append("(").append(frame.parameters).append(")");
            }
            if (fileInfo && !frame.file.empty())
                text.append(" (at ").append(frame.file).append(":").append(std::to_string(frame.line)).append(")");
        }
    return text;
}

bool EngineLogOutput::CanWriteNow() const {
    if (!ThreadUtils::IsMainThread()) return false;
    std::lock_guard lock(mutex_);
    // Waiting lines must go out first, and a prefix needs Format, so either one sends the line
    // through Push.
    return !prefix_ && pending_.empty();
}

void EngineLogOutput::WriteNow(LogLevel level, std::string_view category, std::string_view text) {
    // The log copies the line into its blocks: nothing is allocated here.
    if (eng::World::HasCurrent()) eng::Debug::Write(EngineLevel(level), category, text);
}

void EngineLogOutput::Push(std::span<const LogMessage> messages) {
    bool post = false;
    {
        std::lock_guard lock(mutex_);
        // Formatting is done on the pushing thread, and the whole batch is added under one lock,
        // so its lines stay together.
        for (const LogMessage& m : messages)
            pending_.push_back({EngineLevel(m.Level), std::string(m.Category()), Format(m, prefix_, fileInfo_)});
        // While a drain is posted, further pushes from workers only add lines; that one drain
        // writes them all.
        if (!ThreadUtils::IsMainThread() && !drainPosted_) post = drainPosted_ = true;
    }
    if (!post) {
        if (ThreadUtils::IsMainThread()) Drain();
        return;
    }
    // Without a world the lines wait for the next push or drain on the main thread.
    if (!eng::World::HasCurrent()) {
        std::lock_guard lock(mutex_);
        drainPosted_ = false;
        return;
    }
    // The weak pointer lets the output be destroyed before the posted work runs. It needs an
    // owning shared_ptr: without one it is empty and the drain does nothing.
    ThreadUtils::RunOnMainThread([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->Drain();
    });
}

void EngineLogOutput::Drain() {
    std::vector<Line> lines;
    {
        std::lock_guard lock(mutex_);
        // The lines are taken out under the lock and written after it, so pushing threads do not
        // wait for the engine's log. The flag is cleared in the same step, so a line added later
        // from a worker posts a new drain.
        lines.swap(pending_);
        drainPosted_ = false;
    }
    // No world (a static torn down late, a thread outliving its world): there is nowhere to write.
    if (!eng::World::HasCurrent()) return;
    for (const Line& line : lines) eng::Debug::Write(line.level, line.category, line.text);
}

}  // namespace sdk::logging
