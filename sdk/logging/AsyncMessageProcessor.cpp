/*
 * Collects log messages in a buffer and hands them to the outputs in batches, from a worker thread
 * or, when none runs, from the thread that adds them. Flush takes the whole buffer and passes it
 * to Write, whoever calls it. mutex_ guards the buffer and the stop flag, and writeMutex_ keeps
 * batches in order; code that needs both takes writeMutex_ first.
 */
#include "sdk/logging/AsyncMessageProcessor.h"

#include "eng/World.h"
#include "sdk/core/ThreadUtils.h"

namespace sdk::logging {

AsyncMessageProcessor::AsyncMessageProcessor(std::vector<std::shared_ptr<ILogOutput>> outputs,
                                             std::chrono::milliseconds interval)
    : outputs_(std::move(outputs)), interval_(interval) {}

AsyncMessageProcessor::~AsyncMessageProcessor() { Stop(); }

void AsyncMessageProcessor::Start() {
    std::lock_guard lock(mutex_);
    // The stop flag is never cleared, so a stopped processor cannot be started again.
    if (worker_.joinable() || cancelled_) return;
    worker_ = std::thread([this] { Work(); });
}

void AsyncMessageProcessor::Add(LogMessage message) {
    bool inline_ = false;
    {
        std::lock_guard lock(mutex_);
        buffer_.push_back(std::move(message));
        inline_ = !worker_.joinable();
        // Ten buffered messages still wait for the interval; the eleventh wakes the worker.
        if (!inline_ && buffer_.size() > kWakeAbove) wake_.notify_one();
    }
    // Done after the lock is released, because Flush locks mutex_ itself.
    if (inline_) Flush();
}

bool AsyncMessageProcessor::TryWriteNow(LogLevel level, std::string_view category, std::string_view text) {
    // Held from the checks to the last write, so no batch can get in between.
    std::lock_guard write(writeMutex_);
    {
        std::lock_guard lock(mutex_);
        if (worker_.joinable() || !buffer_.empty()) return false;
    }
    // Every output is asked before the first one writes; otherwise a late refusal would send the
    // line through Add and repeat it in the earlier outputs.
    for (const auto& output : outputs_)
        if (!output->CanWriteNow()) return false;
    for (const auto& output : outputs_) output->WriteNow(level, category, text);
    return true;
}

void AsyncMessageProcessor::Flush() {
    // Locked before the buffer is taken. The other way round, a thread with a later batch could
    // reach the outputs first.
    std::lock_guard write(writeMutex_);
    std::vector<LogMessage> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(buffer_);
    }
    Write(batch);
}

void AsyncMessageProcessor::Stop() {
    {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
        wake_.notify_one();
    }
    // A thread cannot join itself, so a call made on the worker skips the join.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
    // A message added while the worker was ending is not left behind.
    Flush();
}

void AsyncMessageProcessor::Work() {
    while (true) {
        bool last = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, interval_, [this] { return cancelled_ || buffer_.size() > kWakeAbove; });
            // Read before the flush, so the loop ends only after one more flush.
            last = cancelled_;
        }
        // The wait holds no write lock, so a flush from another thread never waits out an interval.
        Flush();
        if (last) return;
    }
}

void AsyncMessageProcessor::Write(std::vector<LogMessage>& batch) {
    if (batch.empty()) return;
    for (const auto& output : outputs_) {
        // Caught per output, so one that fails does not keep the batch from the others.
        try {
            output->Push(batch);
        } catch (const std::exception& e) {
            // The outputs are the log itself: the failure goes to the engine's log, on the main thread.
            std::string text = std::string("Log output ") + std::string(output->TypeName()) + " failed: " + e.what();
            ThreadUtils::RunOnMainThread([text = std::move(text)] {
                if (eng::World::HasCurrent()) eng::Debug::LogError(text);
            });
        }
    }
}

}  // namespace sdk::logging
