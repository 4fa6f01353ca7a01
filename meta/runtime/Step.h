#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "eng/routine/Coroutine.h"

namespace meta {

/// One resumable step of a routine: whatever runs it (a `Routine`, `Utility::Parallel`, a `While`) advances it
/// once a frame. A step keeps its own state and is run once: after it has ended it keeps answering false.
/// Steps are built when a routine is put together; advancing one allocates nothing.
class Step {
public:
    Step() = default;
    virtual ~Step() = default;
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    /// Advances the step by one frame: true while it goes on (it wants the next frame), false once it has ended.
    virtual bool MoveNext() = 0;
};

/// Steps are owned by whatever runs them.
using StepPtr = std::unique_ptr<Step>;

/// A step whose frame is a callable: `advance` is called once a frame and answers whether the step goes on.
/// It is not called again after it answered false.
class FunctionStep final : public Step {
public:
    explicit FunctionStep(std::function<bool()> advance) : advance_(std::move(advance)) {}
    bool MoveNext() override;

private:
    std::function<bool()> advance_;
    bool ended_ = false;
};

/// An engine timed routine (`eng::Coroutine`) run as a step, so the waits such a routine yields can sit in a
/// chain. The first advance runs the body up to its first yield, as starting a routine does; later advances
/// resume it once its wait is over, judged on the frame clocks as the engine's scheduler judges them
/// (`WaitForSeconds` on scaled time, `WaitForSecondsRealtime` on unscaled time, `WaitUntil`/`WaitWhile` by
/// their predicate; end-of-frame and physics-step waits count as one frame). A nested routine it yields runs at
/// once and the body goes on, in the same frame, once the nested one ends.
class CoroutineStep final : public Step {
public:
    explicit CoroutineStep(eng::Coroutine routine);
    ~CoroutineStep() override;
    bool MoveNext() override;

private:
    void Resume();
    bool WaitIsOver() const;

    std::vector<eng::Coroutine::Handle> stack_;  // the body, then each nested routine it waits for
    int64_t yieldFrame_ = 0;
    double due_ = 0;
    bool started_ = false;
};

/// A step from a callable that answers, once a frame, whether the step goes on.
StepPtr MakeStep(std::function<bool()> advance);
/// A step that runs an engine timed routine (see `CoroutineStep`).
StepPtr MakeStep(eng::Coroutine routine);

}  // namespace meta
