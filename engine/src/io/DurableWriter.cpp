#include "eng/io/DurableWriter.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "eng/task/MainThread.h"

namespace eng {

struct DurableWriter::State {
    struct Job {
        std::string target;
        Write write;
        OnOutcome onOutcome;
        uint64_t sequence = 0;
    };

    MainThreadQueue* reports = nullptr;
    mutable std::mutex mutex;
    std::condition_variable work;          // the writer waits for jobs
    mutable std::condition_variable done;  // waiters wait for jobs to finish
    std::deque<Job> queue;
    std::optional<std::string> running;  // target of the job being written
    uint64_t submitted = 0;
    uint64_t finished = 0;  // jobs finish in sequence order, so this is every job up to it
    std::vector<std::pair<OnOutcome, std::optional<std::string>>> dueReports;
    bool failedSinceFlush = false;
    bool started = false;
    bool stopping = false;
    Counts counts;

    bool Busy(std::string_view prefix) const {
        const auto matches = [&](std::string_view target) { return target.starts_with(prefix); };
        if (running && matches(*running)) return true;
        for (const Job& job : queue)
            if (matches(job.target)) return true;
        return false;
    }
};

DurableWriter::DurableWriter(MainThreadQueue* reports) : state_(std::make_shared<State>()) {
    state_->reports = reports;
}

DurableWriter::~DurableWriter() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->work.notify_all();
    if (thread_.joinable()) thread_.join();
}

void DurableWriter::Submit(std::string target, Write write, OnFailure onFailure) {
    OnOutcome onOutcome;
    if (onFailure)
        onOutcome = [onFailure = std::move(onFailure)](const std::optional<std::string>& error) {
            if (error) onFailure(*error);
        };
    SubmitWithOutcome(std::move(target), std::move(write), std::move(onOutcome));
}

void DurableWriter::SubmitWithOutcome(std::string target, Write write, OnOutcome onOutcome) {
    State& s = *state_;
    State::Job replaced;  // dropped once the lock is released: what it holds may post its own end
    {
        std::lock_guard lock(s.mutex);
        const uint64_t sequence = ++s.submitted;
        // Only the last queued job may be replaced: replacing an earlier one would let the jobs after it reach the
        // disk before this newer state of its target, an order the game never wrote in.
        if (!s.queue.empty() && s.queue.back().target == target) {
            // The newer write carries the replaced one's state too, so the replaced listener hears its outcome:
            // every submit is told once, whatever the writer thread's timing was.
            if (OnOutcome earlier = std::move(s.queue.back().onOutcome))
                onOutcome = [earlier = std::move(earlier),
                             later = std::move(onOutcome)](const std::optional<std::string>& error) {
                    earlier(error);
                    if (later) later(error);
                };
            replaced = std::exchange(s.queue.back(),
                                     State::Job{std::move(target), std::move(write), std::move(onOutcome), sequence});
            ++s.counts.replaced;
        } else {
            s.queue.push_back({std::move(target), std::move(write), std::move(onOutcome), sequence});
        }
        if (!s.started) {
            s.started = true;
            thread_ = std::thread([state = state_] { Run(state); });
        }
    }
    s.work.notify_one();
}

void DurableWriter::Run(const std::shared_ptr<State>& state) {
    State& s = *state;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.work.wait(lock, [&] { return s.stopping || !s.queue.empty(); });
        if (s.queue.empty()) return;  // stopping, and every queued write is done
        State::Job job = std::move(s.queue.front());
        s.queue.pop_front();
        s.running = job.target;
        lock.unlock();

        std::optional<std::string> error;
        try {
            error = job.write();
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown error";
        }
        const uint64_t sequence = job.sequence;
        OnOutcome onOutcome = std::move(job.onOutcome);
        // The job goes before it counts as finished: what it holds may signal its own end when destroyed.
        job = {};

        lock.lock();
        s.running.reset();
        s.finished = sequence;
        ++s.counts.written;
        bool post = false;
        if (error) s.failedSinceFlush = true;
        if (onOutcome) {
            post = s.dueReports.empty() && s.reports;  // one posted report runs every report due by then
            s.dueReports.emplace_back(std::move(onOutcome), std::move(error));
        }
        s.done.notify_all();
        // The owner joins this thread before its queue goes away, so posting to it here is safe.
        if (post)
            s.reports->Post([weak = std::weak_ptr<State>(state)] {
                if (auto alive = weak.lock()) Report(*alive);
            });
    }
}

void DurableWriter::Report(State& s) {
    std::vector<std::pair<OnOutcome, std::optional<std::string>>> due;
    {
        std::lock_guard lock(s.mutex);
        due.swap(s.dueReports);
    }
    for (auto& [onOutcome, error] : due) onOutcome(error);
}

bool DurableWriter::Flush() {
    State& s = *state_;
    bool ok = true;
    {
        std::unique_lock lock(s.mutex);
        const uint64_t target = s.submitted;
        s.done.wait(lock, [&] { return s.finished >= target; });
        ok = !std::exchange(s.failedSinceFlush, false);
    }
    Report(s);
    return ok;
}

void DurableWriter::WaitFor(std::string_view targetPrefix) const {
    std::unique_lock lock(state_->mutex);
    state_->done.wait(lock, [&] { return !state_->Busy(targetPrefix); });
}

void DurableWriter::RunReports() { Report(*state_); }

size_t DurableWriter::Pending() const {
    std::lock_guard lock(state_->mutex);
    return state_->queue.size() + (state_->running ? 1 : 0);
}

DurableWriter::Counts DurableWriter::Done() const {
    std::lock_guard lock(state_->mutex);
    return state_->counts;
}

}  // namespace eng
