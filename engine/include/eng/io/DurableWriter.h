#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace eng {

class MainThreadQueue;

/// One thread that performs durable writes in the order they were handed over, so the game thread never waits on
/// the disk. Each write is atomic on its own (the caller's temp file + fsync + rename). A queued write that has not
/// started is replaced by a newer write of the same target only when nothing was queued after it, so a reader never
/// sees two targets change in another order than the game asked for.
class DurableWriter {
public:
    /// The write, run on the writer thread: nullopt when it is on disk, else what went wrong.
    using Write = std::function<std::optional<std::string>()>;
    /// Told what went wrong, on the game thread (the next posted-work phase with a report queue, else the next
    /// RunReports, or inside Flush).
    using OnFailure = std::function<void(const std::string& error)>;
    /// Told the outcome once the write has finished (nullopt: it is on disk), on the game thread, as OnFailure.
    using OnOutcome = std::function<void(const std::optional<std::string>& error)>;

    /// A writer whose reports are posted to `reports`; with none, only Flush and RunReports run them.
    explicit DurableWriter(MainThreadQueue* reports = nullptr);
    /// Finishes every queued write, then stops the thread; reports not yet run are dropped.
    ~DurableWriter();
    DurableWriter(const DurableWriter&) = delete;
    DurableWriter& operator=(const DurableWriter&) = delete;

    /// Queues `write` of `target` (a file path) and returns at once; any thread. A replaced write is dropped, and its
    /// `onFailure` hears the outcome of the newer write that took its place.
    void Submit(std::string target, Write write, OnFailure onFailure = {});
    /// As Submit, but `onOutcome` hears of a write that succeeded too.
    void SubmitWithOutcome(std::string target, Write write, OnOutcome onOutcome);

    /// One target written again and again (a store saved every second), by an owner that knows its writes by
    /// ticket. Handing one over copies no name and no callable, so the game thread allocates nothing once the queue
    /// has grown to its usual length.
    class RepeatedWrite {
    public:
        virtual ~RepeatedWrite() = default;
        /// The target's name, the same for every write.
        virtual const std::string& Target() const = 0;
        /// Performs write `ticket`, on the writer thread: nullopt when it is on disk, else what went wrong.
        virtual std::optional<std::string> Write(uint64_t ticket) = 0;
        /// Told on the game thread (as OnOutcome) once write `ticket` has finished. A write replaced by a newer one
        /// before it started is not told on its own: the newer ticket's outcome answers for it.
        virtual void Finished(uint64_t ticket, const std::optional<std::string>& error) = 0;
        /// Told on the submitting thread, as soon as a newer write has replaced it, that write `ticket` will not run,
        /// so what it would have written can be let go at once.
        virtual void Dropped(uint64_t ticket) = 0;
    };
    /// Queues write `ticket` of `owner` and returns at once; the game thread. Replaces a queued write of the same
    /// target on the rules of Submit.
    void Submit(const std::shared_ptr<RepeatedWrite>& owner, uint64_t ticket);
    /// Waits until every write handed over before the call has finished, then runs the due failure reports on
    /// the calling (game) thread; false when a write failed since the previous Flush.
    bool Flush();
    /// Waits until no write of a target starting with `targetPrefix` is queued or running; any thread but the
    /// writer's. Reports stay due.
    void WaitFor(std::string_view targetPrefix) const;
    /// Runs the reports of the writes finished so far on the calling (game) thread, without waiting.
    void RunReports();
    /// Writes queued or running.
    size_t Pending() const;
    /// Writes that ran, and writes dropped because a newer one of the same target replaced them.
    struct Counts {
        uint64_t written = 0;
        uint64_t replaced = 0;
    };
    /// What the writer has done so far.
    Counts Done() const;

private:
    struct State;
    struct Job;
    void Queue(Job job);
    static void Run(const std::shared_ptr<State>& state);
    static void Report(State& state);

    std::shared_ptr<State> state_;
    std::thread thread_;  // started by the first write
};

}  // namespace eng
