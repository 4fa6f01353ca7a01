#include "meta/runtime/Step.h"

#include <utility>
#include <variant>

#include "eng/core/Time.h"

namespace meta {

bool FunctionStep::MoveNext() {
    if (ended_) return false;
    if (!advance_ || !advance_()) ended_ = true;
    return !ended_;
}

CoroutineStep::CoroutineStep(eng::Coroutine routine) {
    // Deep nesting is rare: room for a few levels keeps the frames that nest from allocating.
    stack_.reserve(4);
    if (routine.Valid()) stack_.push_back(routine.Release());
}

CoroutineStep::~CoroutineStep() {
    for (eng::Coroutine::Handle handle : stack_) handle.destroy();
}

bool CoroutineStep::MoveNext() {
    if (stack_.empty()) return false;
    if (!started_) {
        started_ = true;
        Resume();
    } else if (WaitIsOver()) {
        Resume();
    }
    return !stack_.empty();
}

void CoroutineStep::Resume() {
    while (!stack_.empty()) {
        eng::Coroutine::Handle top = stack_.back();
        top.resume();
        if (top.done()) {
            top.destroy();
            stack_.pop_back();
            continue;  // the routine that waited for this nested one goes on at once
        }
        auto& promise = top.promise();
        if (promise.childHandle) {
            stack_.push_back(std::exchange(promise.childHandle, nullptr));
            continue;  // a nested routine runs at once up to its first yield
        }
        yieldFrame_ = eng::Time::FrameCount();
        if (auto* wait = std::get_if<eng::WaitForSeconds>(&promise.wait))
            due_ = eng::Time::TimeSinceStart() + wait->seconds;
        else if (auto* realtime = std::get_if<eng::WaitForSecondsRealtime>(&promise.wait))
            due_ = eng::Time::UnscaledTime() + realtime->seconds;
        return;
    }
}

bool CoroutineStep::WaitIsOver() const {
    // A step is advanced once a frame; a second advance in the frame of the yield waits like the scheduler does.
    if (eng::Time::FrameCount() <= yieldFrame_) return false;
    const auto& wait = stack_.back().promise().wait;
    if (std::holds_alternative<eng::WaitForSeconds>(wait)) return eng::Time::TimeSinceStart() + 1e-9 >= due_;
    if (std::holds_alternative<eng::WaitForSecondsRealtime>(wait)) return eng::Time::UnscaledTime() + 1e-9 >= due_;
    if (auto* until = std::get_if<eng::WaitUntil>(&wait)) return !until->predicate || until->predicate();
    if (auto* whilst = std::get_if<eng::WaitWhile>(&wait)) return !(whilst->predicate && whilst->predicate());
    return true;
}

StepPtr MakeStep(std::function<bool()> advance) { return std::make_unique<FunctionStep>(std::move(advance)); }

StepPtr MakeStep(eng::Coroutine routine) { return std::make_unique<CoroutineStep>(std::move(routine)); }

}  // namespace meta
