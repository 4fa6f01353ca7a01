/*
 * Keeps log lines in append-only character blocks and hands out views into them, so an entry is
 * just a level and two views. Write copies the text in, appends the entry, echoes it to stderr
 * when that is on and its level reaches the minimum, then invokes the listeners. The Debug
 * functions forward to the book of the current World. ReplayWritten sends the stored entries
 * through the same event again, in the order they were written.
 */
#include <algorithm>
#include <cstdio>

#include "eng/World.h"
#include "eng/core/Log.h"

namespace eng {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Trace:
            return "trace";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "trace";
}

namespace {
// Room for the lines of a typical run; a longer one takes further blocks.
constexpr size_t kLogBlockBytes = 64 * 1024;
constexpr size_t kLogEntriesReserved = 1024;
}  // namespace

LogBook::LogBook() {
    entries_.reserve(kLogEntriesReserved);
    categories_.reserve(64);
    blocks_.push_back(std::make_unique<char[]>(kLogBlockBytes));
    blockSize_ = kLogBlockBytes;
}

std::string_view LogBook::Keep(std::string_view text) {
    if (text.empty()) return {};
    // A block is never resized, so views handed out earlier stay valid. The tail of the old block
    // is given up: with 65,000 of 65,536 bytes used, a 600-byte text starts a new block at offset
    // 0.
    if (blockUsed_ + text.size() > blockSize_) {
        // A text larger than the usual block gets one of exactly its own size, which is then full,
        // so the next text opens another.
        blockSize_ = std::max(kLogBlockBytes, text.size());
        blocks_.push_back(std::make_unique<char[]>(blockSize_));
        blockUsed_ = 0;
    }
    char* at = blocks_.back().get() + blockUsed_;
    std::copy(text.begin(), text.end(), at);
    blockUsed_ += text.size();
    return {at, text.size()};
}

std::string_view LogBook::KeepCategory(std::string_view category) {
    if (category.empty()) return {};
    // Each distinct category is stored once, and repeated ones share that view. The search is
    // linear, which suits a small set of names.
    for (std::string_view known : categories_)
        if (known == category) return known;
    categories_.push_back(Keep(category));
    return categories_.back();
}

void LogBook::Write(LogLevel level, std::string_view message, std::string_view category) {
    // The texts are copied before anything else, so the caller's buffers need to live only for the
    // duration of this call.
    const LogEntry e{level, Keep(message), KeepCategory(category)};
    entries_.push_back(e);
    if (echo_ && level >= echoMinimum_) {
        std::fprintf(stderr, "[%.*s]%s%.*s %.*s\n", static_cast<int>(LogLevelName(level).size()),
                     LogLevelName(level).data(), e.category.empty() ? "" : " ", static_cast<int>(e.category.size()),
                     e.category.data(), static_cast<int>(e.message.size()), e.message.data());
    }
    Written.Invoke(e);  // the local copy: handlers may log again, which moves the entries
}

bool LogBook::Contains(LogLevel level, std::string_view message) const {
    for (const auto& e : entries_)
        if (e.level == level && e.message == message) return true;
    return false;
}

bool LogBook::ContainsFragment(std::string_view fragment) const {
    // An empty fragment is found in every message, so it matches as soon as one entry exists.
    for (const auto& e : entries_)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}

void Debug::Log(std::string_view message) { World::Current().Log().Write(LogLevel::Trace, message); }
void Debug::LogWarning(std::string_view message) { World::Current().Log().Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { World::Current().Log().Write(LogLevel::Error, message); }
void Debug::Write(LogLevel level, std::string_view category, std::string_view message) {
    World::Current().Log().Write(level, message, category);
}

void LogBook::ReplayWritten() {
    // A copy: a listener may log again, which grows the entries.
    const std::vector<LogEntry> early = entries_;
    for (const LogEntry& e : early) Written.Invoke(e);
}

}  // namespace eng
