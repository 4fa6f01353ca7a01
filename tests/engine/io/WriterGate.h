#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "eng/io/DurableWriter.h"

namespace eng::testing {

// Holds the writer thread inside a write until opened, so what is queued behind it is known exactly.
class Gate {
public:
    DurableWriter::Write Hold() {
        return [this]() -> std::optional<std::string> {
            std::unique_lock lock(mutex_);
            entered_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
            return std::nullopt;
        };
    }
    void WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return entered_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
};

}  // namespace eng::testing
