#pragma once

#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "eng/core/Scratch.h"
#include "eng/task/Task.h"

namespace eng {

/// Work posted to the main thread, run once per frame in the world's posted-work phase. Any thread may post.
class MainThreadQueue {
public:
    /// The thread that makes the queue is its main thread.
    MainThreadQueue();

    /// Queues `work` for a posted-work phase (always queued, even from the main thread). Work posted from the main
    /// thread runs at the next phase; work posted from another thread waits for the next frame's start
    /// (`BeginFrame`), so in which frame a worker's result lands does not hang on how fast the worker was.
    void Post(std::function<void()> work);
    /// At a frame's start: the work other threads posted until now joins what the next phase runs.
    void BeginFrame();
    /// Runs what was posted before this call; work posted meanwhile waits for the next frame.
    void Drain();
    /// Work waiting to run.
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::thread::id mainThread_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> fromOtherThreads_;
    ScratchPool<std::function<void()>> batches_;
};

/// Shares a cancellation request between the one who cancels and the waits that honour it.
class CancellationToken {
public:
    CancellationToken() = default;
    /// Whether the source has cancelled (never for a token without a source).
    bool IsCancellationRequested() const { return flag_ && flag_->load(); }
    /// A token that is never cancelled.
    static CancellationToken None() { return {}; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<std::atomic<bool>> flag_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    /// A token that sees this source's cancellation.
    CancellationToken Token() const { return CancellationToken(flag_); }
    /// Cancels every token of this source; waits honour it at the next timer phase.
    void Cancel() { flag_->store(true); }
    /// Whether `Cancel` was called.
    bool IsCancellationRequested() const { return flag_->load(); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

/// Timers of awaited delays, on the world's real-time clock (virtual in a virtual run).
class TaskTimers {
public:
    struct Timer {
        double due = 0;
        std::coroutine_handle<> handle;
        CancellationToken token;
        bool* cancelled = nullptr;
    };
    /// Adds a wait to resume at its due time.
    void Add(Timer timer);
    /// Resumes every wait that is due or cancelled at real time `now`.
    void Fire(double now);
    /// Waits not yet resumed.
    size_t Pending() const { return timers_.size(); }
    /// Drops every wait without resuming it (the world is going away).
    void Abandon() { timers_.clear(); }

private:
    std::vector<Timer> timers_;
    ScratchPool<Timer> readyScratch_;
};

/// Awaitable real-time delay: `bool elapsed = co_await eng::Delay(3.25);` (false when cancelled).
struct Delay {
    // A constructor, not an aggregate: GCC 12 destroys the members of an aggregate temporary awaited in
    // `co_await` twice, which frees the token's shared state while others still hold it.
    /// A wait of `duration` seconds of real time that `cancel` may cut short.
    Delay(double duration, CancellationToken cancel = {}) : seconds(duration), token(std::move(cancel)) {}

    double seconds = 0;
    CancellationToken token;
    bool cancelled = false;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    bool await_resume() const noexcept { return !cancelled; }
};

/// Awaitable that resumes in the next frame's posted-work phase.
struct YieldFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

/// A few threads for the work that must leave the main thread (network requests, file writes).
class WorkerPool {
public:
    /// Starts `threads` worker threads.
    explicit WorkerPool(unsigned threads = 2);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    /// Runs `job` on a worker thread; jobs already submitted finish before the pool goes away.
    void Submit(std::function<void()> job);

private:
    void Run();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

/// Posts `work` to the current world's main thread.
void PostToMainThread(std::function<void()> work);

/// Runs `job` on a worker thread; the task completes on the main thread with its result or error.
template <class T>
Task<T> RunOnWorker(std::function<T()> job);

}  // namespace eng

#include "eng/task/RunOnWorker.inl"
