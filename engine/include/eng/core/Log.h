#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/Event.h"

namespace eng {

enum class LogLevel { Trace, Info, Warning, Error };

/// Lower-case name of a level as the trace writes it ("trace", "info", "warning", "error").
std::string_view LogLevelName(LogLevel level);

/// One line of the log. Its texts are kept by the log book and stay valid as long as the book.
struct LogEntry {
    LogLevel level = LogLevel::Trace;
    std::string_view message;
    std::string_view category;  // empty for game code; the logger's category for SDK code
};

/// The world's log: keeps every entry (tests read them back) and announces each one. The texts are copied into
/// blocks the book keeps, each category once, so a line costs no allocation until a block fills.
class LogBook {
public:
    LogBook();
    LogBook(const LogBook&) = delete;
    LogBook& operator=(const LogBook&) = delete;
    /// Keeps the entry, echoes it when asked to, and raises `Written`.
    void Write(LogLevel level, std::string_view message, std::string_view category = {});
    /// Every entry so far, oldest first.
    const std::vector<LogEntry>& Entries() const { return entries_; }
    /// Whether an entry at `level` holds exactly `message`.
    bool Contains(LogLevel level, std::string_view message) const;
    /// Whether an entry at any level contains `fragment`.
    bool ContainsFragment(std::string_view fragment) const;
    /// Forgets the entries (their texts stay, for copies of them that callers keep).
    void Clear() { entries_.clear(); }
    /// Also prints every entry to standard error from `minimum` up (off by default).
    void SetEcho(bool echo, LogLevel minimum = LogLevel::Warning) {
        echo_ = echo;
        echoMinimum_ = minimum;
    }
    Event<LogBook, const LogEntry&> Written;
    /// Raises `Written` again for each entry so far, for listeners that came after them.
    void ReplayWritten();

private:
    std::string_view Keep(std::string_view text);
    std::string_view KeepCategory(std::string_view category);

    std::vector<LogEntry> entries_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    size_t blockUsed_ = 0;
    size_t blockSize_ = 0;
    std::vector<std::string_view> categories_;
    bool echo_ = false;
    LogLevel echoMinimum_ = LogLevel::Warning;
};

/// The debug log of the current world, as game code calls it.
struct Debug {
    /// A plain message (level trace).
    static void Log(std::string_view message);
    /// A warning.
    static void LogWarning(std::string_view message);
    /// An error.
    static void LogError(std::string_view message);
    /// A message of an SDK logger's category.
    static void Write(LogLevel level, std::string_view category, std::string_view message);
};

}  // namespace eng
