/*
 * Filters log messages by category and level and gives the allowed ones to one processor, the
 * rejected ones to another if outputs are set for them. Messages logged before Initialize wait in
 * queue_; Initialize builds both processors and then sends the queue through Dispatch, as later
 * messages go. In synchronous delivery a plain line can skip the building of a message. The
 * configuration is an unchanging snapshot that is replaced as a whole, so readers hold the lock
 * only to copy a pointer.
 */
#include "sdk/logging/FilteredLogStream.h"

#include <algorithm>

#include "eng/World.h"
#include "sdk/core/ThreadUtils.h"

namespace sdk::logging {

FilteredLogStream::FilteredLogStream(std::vector<std::shared_ptr<ILogOutput>> outputs, const LoggerConfig& config,
                                     LogDelivery delivery, std::chrono::milliseconds interval)
    : outputs_(std::move(outputs)),
      delivery_(delivery),
      interval_(interval),
      config_(std::make_shared<const LoggerConfig>(config)) {}

FilteredLogStream::~FilteredLogStream() { Shutdown(); }

// The shared pointer keeps the snapshot alive for its reader even when SetConfig replaces it
// meanwhile.
std::shared_ptr<const LoggerConfig> FilteredLogStream::CurrentConfig() const {
    std::lock_guard lock(configMutex_);
    return config_;
}

LoggerConfig FilteredLogStream::Config() const { return *CurrentConfig(); }

void FilteredLogStream::SetConfig(const LoggerConfig& config) {
    // Copied before locking, so logging threads wait only for the pointer to be moved.
    auto next = std::make_shared<const LoggerConfig>(config);
    std::lock_guard lock(configMutex_);
    config_ = std::move(next);
}

void FilteredLogStream::Initialize() {
    std::lock_guard init(initMutex_);
    // A second call does nothing; one made at the same time waits on the lock until the first has
    // finished.
    if (initialized_.load()) return;
    std::vector<std::shared_ptr<ILogOutput>> usable;
    // Outputs are initialised last to first, and null ones or those that return false are dropped.
    // The reversal below restores the given order: A, B, C is collected as C, B, A and turned
    // back.
    for (auto it = outputs_.rbegin(); it != outputs_.rend(); ++it)
        if (*it && (*it)->Initialize()) usable.push_back(*it);
    std::reverse(usable.begin(), usable.end());
    outputs_ = usable;
    regular_ = std::make_unique<AsyncMessageProcessor>(outputs_, interval_);
    const auto config = CurrentConfig();
    std::vector<std::shared_ptr<ILogOutput>> forDiscarded;
    // Chosen once, by type name: a later SetConfig does not change which outputs discarded_ writes
    // to.
    for (const auto& output : outputs_)
        if (std::ranges::find(config->OutputsForDiscardedLogs, output->TypeName()) !=
            config->OutputsForDiscardedLogs.end())
            forDiscarded.push_back(output);
    discarded_ = std::make_unique<AsyncMessageProcessor>(std::move(forDiscarded), interval_);
    if (delivery_ == LogDelivery::Background) {
        regular_->Start();
        discarded_->Start();
    }
    // Set only when both processors exist, because Log uses them without a further check once it
    // reads true.
    initialized_.store(true);
    DrainQueue();
}

void FilteredLogStream::Log(LogLevel level, std::string_view text,
                            const std::shared_ptr<const std::vector<std::string>>& categories, const void* context,
                            std::exception_ptr exception) {
    const auto config = CurrentConfig();
    const bool withStack = Contains(config->StackTraceOptions.LogLevelsWithStackTrace, level);
    // The steady path: a plain line, filtered and written as it is, with no message built.
    if (delivery_ == LogDelivery::Synchronous && !exception && !withStack && initialized_.load() && QueueEmpty()) {
        const std::string_view category = categories && !categories->empty() ? categories->front() : std::string_view();
        if (config->LogFilter.Allows(categories.get(), level)) {
            // A refusal loses nothing: the code goes on to build a full message and dispatches it.
            if (regular_->TryWriteNow(level, category, text)) return;
        } else if (config->OutputsForDiscardedLogs.empty() || discarded_->Outputs().empty()) {
            // Rejected and with no output to go to, the line is dropped before anything is
            // allocated for it.
            return;
        }
    }
    LogMessage message;
    message.Message = std::string(text);
    message.Level = level;
    message.SourceCategories = categories;
    message.Context = context;
    message.Exception = std::move(exception);
    // Taken when the line is logged, so a message that waits in the queue keeps its own time.
    message.Timestamp = std::chrono::system_clock::now();
    if (withStack) {
        // Must run on the logging thread, while the caller's frames are still on the stack.
        StackTrace frames = CaptureStackTrace();
        if (!frames.empty()) message.Trace = std::make_shared<const StackTrace>(std::move(frames));
    }
    if (!initialized_.load()) {
        std::lock_guard lock(queueMutex_);
        // Checked again under the lock: an initialisation that drained the queue meanwhile takes this one directly.
        if (!initialized_.load()) {
            // exchange returns the old value, so only the first early message posts the notice.
            if (!noticeWritten_.exchange(true)) {
                ThreadUtils::RunOnMainThread([] {
                    if (eng::World::HasCurrent()) eng::Debug::Log(kEarlyNotice);
                });
            }
            queue_.push_back(std::move(message));
            return;
        }
    }
    // Messages still queued from before the initialisation go ahead of this one.
    DrainQueue();
    Dispatch(std::move(message));
}

bool FilteredLogStream::QueueEmpty() {
    std::lock_guard lock(queueMutex_);
    return queue_.empty();
}

void FilteredLogStream::DrainQueue() {
    while (true) {
        LogMessage next;
        {
            std::lock_guard lock(queueMutex_);
            if (queue_.empty()) return;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        // Called after the queue lock is released, so slow outputs do not hold up threads that
        // look at the queue.
        Dispatch(std::move(next));
    }
}

void FilteredLogStream::Dispatch(LogMessage message) {
    const auto config = CurrentConfig();
    // The filter is applied now, not when the line was logged, so queued messages follow the
    // configuration in force when they are drained.
    if (config->LogFilter.Allows(message.SourceCategories.get(), message.Level)) {
        regular_->Add(std::move(message));
    } else if (!config->OutputsForDiscardedLogs.empty() && !discarded_->Outputs().empty()) {
        discarded_->Add(std::move(message));
    }
}

void FilteredLogStream::Flush() {
    // Before Initialize there are no processors to flush, and queued messages stay where they are.
    if (!initialized_.load()) return;
    regular_->Flush();
    discarded_->Flush();
}

// Does not reset initialized_, so the destructor may call it again after an explicit call; by then
// the processors have no worker left to join.
void FilteredLogStream::Shutdown() {
    if (!initialized_.load()) return;
    regular_->Stop();
    discarded_->Stop();
}

}  // namespace sdk::logging
