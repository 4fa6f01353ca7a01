#include "eng/io/DurableWriter.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "eng/task/MainThread.h"

namespace eng {

struct DurableWriter::Job {
    std::string target;  // empty for a repeated write, whose owner names it
    Write write;
    OnOutcome onOutcome;
    std::shared_ptr<RepeatedWrite> repeated;
    uint64_t ticket = 0;
    uint64_t sequence = 0;

    const std::string& Name() const { return repeated ? repeated->Target() : target; }
};

struct DurableWriter::State {
    struct DueReport {
        OnOutcome onOutcome;
        std::shared_ptr<RepeatedWrite> repeated;
        uint64_t ticket = 0;
        std::optional<std::string> error;
    };

    MainThreadQueue* reports = nullptr;
    mutable std::mutex mutex;
    std::condition_variable work;          // the writer waits for jobs
    mutable std::condition_variable done;  // waiters wait for jobs to finish
    // Oldest first. A vector keeps its room from write to write, so queuing allocates nothing once it has grown.
    std::vector<Job> queue;
    std::optional<std::string> running;  // target of the job being written
    uint64_t submitted = 0;
    uint64_t finished = 0;  // jobs finish in sequence order, so this is every job up to it
    std::vector<DueReport> dueReports;
    bool failedSinceFlush = false;
    bool started = false;
    bool stopping = false;
    Counts counts;

    bool Busy(std::string_view prefix) const {
        const auto matches = [&](std::string_view target) { return target.starts_with(prefix); };
        if (running && matches(*running)) return true;
        for (const Job& job : queue)
            if (matches(job.Name())) return true;
        return false;
    }
    // Queues `job`, or puts it in the place of the last queued job when that one writes the same target: replacing
    // an earlier one would let the jobs after it reach the disk before this newer state of its target, an order the
    // game never wrote in. Returns the replaced job, to be dropped once the lock is released (what it holds may post
    // its own end). Called with the lock held.
    Job Enqueue(Job job) {
        job.sequence = ++submitted;
        if (queue.empty() || queue.back().Name() != job.Name()) {
            queue.push_back(std::move(job));
            return {};
        }
        Job& last = queue.back();
        // The newer write carries the replaced one's state too, so the replaced listener hears its outcome: every
        // submit is told once, whatever the writer thread's timing was. A repeated owner's newer ticket answers for
        // its own older ones.
        if (OnOutcome earlier = std::move(last.onOutcome)) {
            if (!job.onOutcome) {
                job.onOutcome = std::move(earlier);
            } else {
                job.onOutcome = [earlier = std::move(earlier),
                                 later = std::move(job.onOutcome)](const std::optional<std::string>& error) {
                    earlier(error);
                    later(error);
                };
            }
        }
        if (last.repeated && last.repeated != job.repeated) {
            job.onOutcome = [earlier = last.repeated, ticket = last.ticket,
                             later = std::move(job.onOutcome)](const std::optional<std::string>& error) {
                earlier->Finished(ticket, error);
                if (later) later(error);
            };
        }
        ++counts.replaced;
        return std::exchange(last, std::move(job));
    }
};

DurableWriter::DurableWriter(MainThreadQueue* reports) : state_(std::make_shared<State>()) {
    state_->reports = reports;
    state_->queue.reserve(16);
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
    Job job;
    job.target = std::move(target);
    job.write = std::move(write);
    job.onOutcome = std::move(onOutcome);
    Queue(std::move(job));
}

void DurableWriter::Submit(const std::shared_ptr<RepeatedWrite>& owner, uint64_t ticket) {
    Job job;
    job.repeated = owner;
    job.ticket = ticket;
    Queue(std::move(job));
}

void DurableWriter::Queue(Job job) {
    State& s = *state_;
    Job replaced;  // dropped once the lock is released: what it holds may post its own end
    {
        std::lock_guard lock(s.mutex);
        replaced = s.Enqueue(std::move(job));
        if (!s.started) {
            s.started = true;
            thread_ = std::thread([state = state_] { Run(state); });
        }
    }
    s.work.notify_one();
    if (replaced.repeated) replaced.repeated->Dropped(replaced.ticket);
}

void DurableWriter::Run(const std::shared_ptr<State>& state) {
    State& s = *state;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.work.wait(lock, [&] { return s.stopping || !s.queue.empty(); });
        if (s.queue.empty()) return;  // stopping, and every queued write is done
        Job job = std::move(s.queue.front());
        s.queue.erase(s.queue.begin());
        s.running = job.Name();
        lock.unlock();

        std::optional<std::string> error;
        try {
            error = job.repeated ? job.repeated->Write(job.ticket) : job.write();
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown error";
        }
        const uint64_t sequence = job.sequence;
        State::DueReport report{std::move(job.onOutcome), std::move(job.repeated), job.ticket, std::nullopt};
        // The job goes before it counts as finished: what it holds may signal its own end when destroyed.
        job = {};

        lock.lock();
        s.running.reset();
        s.finished = sequence;
        ++s.counts.written;
        bool post = false;
        if (error) s.failedSinceFlush = true;
        if (report.onOutcome || report.repeated) {
            post = s.dueReports.empty() && s.reports;  // one posted report runs every report due by then
            report.error = std::move(error);
            s.dueReports.push_back(std::move(report));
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
    std::vector<State::DueReport> due;
    {
        std::lock_guard lock(s.mutex);
        due.swap(s.dueReports);
    }
    for (State::DueReport& report : due) {
        if (report.onOutcome) report.onOutcome(report.error);
        if (report.repeated) report.repeated->Finished(report.ticket, report.error);
    }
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
