#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/logging/ILogOutput.h"

namespace sdk::logging {

/// Buffers messages and writes them to its outputs in batches: a worker thread takes the whole buffer every
/// interval, or at once when it holds more than `kWakeAbove` messages. Without a started worker every `Add` is
/// written at once on the caller's thread.
class AsyncMessageProcessor {
public:
    static constexpr size_t kWakeAbove = 10;
    static constexpr std::chrono::milliseconds kDefaultInterval{100};

    explicit AsyncMessageProcessor(std::vector<std::shared_ptr<ILogOutput>> outputs,
                                   std::chrono::milliseconds interval = kDefaultInterval);
    AsyncMessageProcessor(const AsyncMessageProcessor&) = delete;
    AsyncMessageProcessor& operator=(const AsyncMessageProcessor&) = delete;
    /// Stops the worker after writing what it still holds.
    ~AsyncMessageProcessor();

    /// Starts the worker thread (once).
    void Start();
    void Add(LogMessage message);
    /// Writes a plain line at once when no worker runs, nothing is buffered and every output can take it so;
    /// false when the line must go through `Add`.
    bool TryWriteNow(LogLevel level, std::string_view category, std::string_view text);
    /// Writes everything buffered now, on the calling thread, after any batch the worker is writing.
    void Flush();
    /// Ends the worker; what was buffered is written first, so nothing logged before the call is lost.
    void Stop();
    bool Running() const { return worker_.joinable(); }
    const std::vector<std::shared_ptr<ILogOutput>>& Outputs() const { return outputs_; }

private:
    void Work();
    void Write(std::vector<LogMessage>& batch);

    std::vector<std::shared_ptr<ILogOutput>> outputs_;
    std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<LogMessage> buffer_;
    bool cancelled_ = false;
    // One batch at a time reaches the outputs, from the worker or a flush.
    std::mutex writeMutex_;
    std::thread worker_;
};

}  // namespace sdk::logging
