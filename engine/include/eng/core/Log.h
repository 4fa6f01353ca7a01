#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "eng/core/Event.h"

namespace eng {

enum class LogLevel { Trace, Info, Warning, Error };

/// Lower-case name of a level as the trace writes it ("trace", "info", "warning", "error").
std::string_view LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Trace;
    std::string message;
    std::string category;  // empty for game code; the logger's category for SDK code
};

/// The world's log: keeps every entry (tests read them back) and announces each one.
class LogBook {
public:
    /// Keeps the entry, echoes it when asked to, and raises `Written`.
    void Write(LogLevel level, std::string message, std::string category = {});
    /// Every entry so far, oldest first.
    const std::vector<LogEntry>& Entries() const { return entries_; }
    /// Whether an entry at `level` holds exactly `message`.
    bool Contains(LogLevel level, std::string_view message) const;
    /// Whether an entry at any level contains `fragment`.
    bool ContainsFragment(std::string_view fragment) const;
    /// Forgets the entries.
    void Clear() { entries_.clear(); }
    /// Also prints every entry to standard error from `minimum` up (off by default).
    void SetEcho(bool echo, LogLevel minimum = LogLevel::Warning) {
        echo_ = echo;
        echoMinimum_ = minimum;
    }
    Event<const LogEntry&> Written;

private:
    std::vector<LogEntry> entries_;
    bool echo_ = false;
    LogLevel echoMinimum_ = LogLevel::Warning;
};

/// The debug log of the current world, as game code calls it.
struct Debug {
    /// A plain message (level trace).
    static void Log(std::string message);
    /// A warning.
    static void LogWarning(std::string message);
    /// An error.
    static void LogError(std::string message);
    /// A message of an SDK logger's category.
    static void Write(LogLevel level, std::string category, std::string message);
};

}  // namespace eng
