#include "eng/task/MainThread.h"

#include <algorithm>

#include "eng/World.h"

namespace eng {

MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

void MainThreadQueue::Post(std::function<void()> work) {
    const bool fromMain = std::this_thread::get_id() == mainThread_;
    std::lock_guard lock(mutex_);
    (fromMain ? pending_ : fromOtherThreads_).push_back(std::move(work));
}

void MainThreadQueue::BeginFrame() {
    std::lock_guard lock(mutex_);
    if (fromOtherThreads_.empty()) return;
    // Both keep their capacity, so a steady frame allocates nothing here.
    for (auto& work : fromOtherThreads_) pending_.push_back(std::move(work));
    fromOtherThreads_.clear();
}

void MainThreadQueue::Drain() {
    // The batch swaps places with the queue, so both keep their capacity from frame to frame.
    auto batch = batches_.Borrow();
    {
        std::lock_guard lock(mutex_);
        batch->swap(pending_);
    }
    // One failing job must not take the rest of the batch (or the frame) with it.
    for (auto& work : *batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Main-thread work stopped by an exception: ") + e.what());
        } catch (...) {
            Debug::LogError("Main-thread work stopped by an exception");
        }
    }
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size() + fromOtherThreads_.size();
}

void TaskTimers::Add(Timer timer) { timers_.push_back(std::move(timer)); }

void TaskTimers::Fire(double now) {
    if (timers_.empty()) return;
    auto ready = readyScratch_.Borrow();
    std::erase_if(timers_, [&](const Timer& t) {
        const bool cancelled = t.token.IsCancellationRequested();
        if (!cancelled && now + 1e-9 < t.due) return false;
        ready->push_back(t);
        if (cancelled && t.cancelled) *t.cancelled = true;
        return true;
    });
    // Due in the order they fall due; ties keep the order they were added in. An insertion sort: the list is
    // short, and std::stable_sort would take a buffer from the heap.
    for (size_t i = 1; i < ready->size(); ++i)
        for (size_t j = i; j > 0 && (*ready)[j].due < (*ready)[j - 1].due; --j) std::swap((*ready)[j], (*ready)[j - 1]);
    for (auto& t : *ready) t.handle.resume();
}

void Delay::await_suspend(std::coroutine_handle<> h) {
    World& w = World::Current();
    w.Timers().Add({w.Time().realtime + seconds, h, token, &cancelled});
}

namespace {
// Posted work of this frame's drain would resume in the same frame; this waits for a later one.
void ResumeInLaterFrame(std::coroutine_handle<> h, int64_t frame) {
    World& w = World::Current();
    if (w.Time().frameCount > frame)
        h.resume();
    else
        w.MainQueue().Post([h, frame] { ResumeInLaterFrame(h, frame); });
}
}  // namespace

void YieldFrame::await_suspend(std::coroutine_handle<> h) {
    World& w = World::Current();
    const int64_t frame = w.Time().frameCount;
    w.MainQueue().Post([h, frame] { ResumeInLaterFrame(h, frame); });
}

WorkerPool::WorkerPool(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void WorkerPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and nothing left to finish
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

void PostToMainThread(std::function<void()> work) { World::Current().MainQueue().Post(std::move(work)); }
WorkerPool& CurrentWorkerPool() { return World::Current().Workers(); }
MainThreadQueue& CurrentMainThreadQueue() { return World::Current().MainQueue(); }

}  // namespace eng
