/*
 * Runs a chain of steps frame by frame, with its progress in a `State` shared by the routine's
 * copies, its driver coroutine and the nested steps made from it. Adders wrap conditions and
 * actions in small `Step` classes and append them. `Start` hands a `Drive` coroutine to a host
 * component, and `Drive` calls `State::MoveNext` each frame until it answers false. A run number,
 * raised by `Start` and by `Stop` of a running routine, tells an ending driver whether the shared
 * run fields are still its own.
 */
#include "meta/runtime/Routine.h"

#include "eng/World.h"
#include "eng/core/Log.h"
#include "eng/scene/Facades.h"
#include "eng/scene/GameObject.h"
#include "meta/runtime/Utility.h"

namespace meta {

struct Routine::State {
    std::vector<StepPtr> steps;
    size_t index = 0;
    bool isCompleted = false;
    bool running = false;
    uint64_t run = 0;  // which start the running driver belongs to
    eng::RoutineHandle handle;
    eng::Handle<eng::Component> host;

    bool MoveNext() {
        if (index < steps.size() && steps[index]->MoveNext()) return true;
        // The index stays on the last step, so a finished chain asks that step again and completes
        // again. Adding 1 on the left also covers an empty chain, where `size() - 1` would wrap.
        // With two steps, the end of step 0 sets the index to 1 and answers true; the next call
        // advances step 1.
        if (index + 1 < steps.size()) {
            ++index;  // the next step begins on the following frame
            return true;
        }
        // The last step ended, or there never was one.
        isCompleted = true;
        return false;
    }
};

namespace {

/// Hosts the routines started without a host of their own.
class SharedRoutineRunner final : public eng::Component {};

struct SharedRunnerSlot {
    eng::Handle<SharedRoutineRunner> runner;
};

/// Marks the run over when the driver's frame goes, whether it ended, was stopped or lost its host.
struct RunGuard {
    std::shared_ptr<Routine::State> state;
    uint64_t run;
    ~RunGuard() {
        // A newer start or a `Stop` has raised the run number, and clearing the fields now would
        // lose the newer run's handle and host.
        if (state->run != run) return;
        state->running = false;
        state->handle = {};
        state->host.Reset();
    }
};

eng::Coroutine Drive(std::shared_ptr<Routine::State> state, uint64_t run) {
    RunGuard guard{state, run};
    while (state->MoveNext()) co_yield eng::NextFrame{};
}

class NestedRoutineStep final : public Step {
public:
    explicit NestedRoutineStep(std::shared_ptr<Routine::State> state) : state_(std::move(state)) {}
    bool MoveNext() override {
        // A stopped routine is completed with steps left over; without this test the outer chain
        // would go on advancing them.
        if (state_->isCompleted) return false;
        return state_->MoveNext();
    }

private:
    std::shared_ptr<Routine::State> state_;
};

class WhileActionStep final : public Step {
public:
    WhileActionStep(std::function<bool()> condition, std::function<void()> action)
        : condition_(std::move(condition)), action_(std::move(action)) {}
    bool MoveNext() override {
        if (ended_) return false;
        if (!condition_ || !condition_()) {
            ended_ = true;
            return false;
        }
        if (action_) action_();
        return true;
    }

private:
    std::function<bool()> condition_;
    std::function<void()> action_;
    bool ended_ = false;
};

class WhileStepStep final : public Step {
public:
    WhileStepStep(std::function<bool()> condition, StepPtr step)
        : condition_(std::move(condition)), step_(std::move(step)) {}
    bool MoveNext() override {
        if (ended_) return false;
        // The condition is asked only between runs of the step. If the step answers true twice and
        // then false, the condition is tested in frame 1, the step ends in frame 3 and the next
        // test comes in frame 4.
        if (!inStep_) {
            if (!condition_ || !condition_()) {
                ended_ = true;
                return false;
            }
            inStep_ = true;
        }
        // The nested step's end is followed by a frame, so a step that ends at once never spins in one frame.
        if (!step_ || !step_->MoveNext()) inStep_ = false;
        return true;
    }

private:
    std::function<bool()> condition_;
    StepPtr step_;
    bool inStep_ = false;
    bool ended_ = false;
};

class UntilStep final : public Step {
public:
    explicit UntilStep(std::function<bool()> condition) : condition_(std::move(condition)) {}
    bool MoveNext() override {
        if (ended_) return false;
        // An empty condition counts as met and ends the wait at once, whereas the while steps take
        // an empty one as false.
        if (!condition_ || condition_()) ended_ = true;
        return !ended_;
    }

private:
    std::function<bool()> condition_;
    bool ended_ = false;
};

class ActionStep final : public Step {
public:
    explicit ActionStep(std::function<void()> action) : action_(std::move(action)) {}
    bool MoveNext() override {
        if (ended_) return false;
        // Set before the call, so an action that advances or restarts its own routine is not
        // called a second time.
        ended_ = true;
        if (action_) action_();
        return false;
    }

private:
    std::function<void()> action_;
    bool ended_ = false;
};

}  // namespace

Routine::Routine() : state_(std::make_shared<State>()) {}

Routine& Routine::Then(StepPtr step) {
    if (step) state_->steps.push_back(std::move(step));
    return *this;
}

Routine& Routine::Then(eng::Coroutine routine) { return Then(MakeStep(std::move(routine))); }

Routine& Routine::Then(std::function<void()> action) { return Then(std::make_unique<ActionStep>(std::move(action))); }

Routine& Routine::While(std::function<bool()> condition, StepPtr step) {
    return Then(std::make_unique<WhileStepStep>(std::move(condition), std::move(step)));
}

Routine& Routine::While(std::function<bool()> condition, std::function<void()> action) {
    return Then(std::make_unique<WhileActionStep>(std::move(condition), std::move(action)));
}

Routine& Routine::Delay(float seconds) { return Then(Utility::Delay(seconds)); }

Routine& Routine::If(std::function<bool()> condition) {
    return Then(std::make_unique<UntilStep>(std::move(condition)));
}

Routine& Routine::Start(eng::Component* host) {
    State& state = *state_;
    if (state.running) {
        // One run at a time: a second driver would advance the same steps twice a frame.
        if (eng::Component* previous = state.host.Get()) previous->StopRoutine(state.handle);
        state.running = false;
    }
    state.isCompleted = false;
    eng::Component* runner = (host && host->IsAlive()) ? host : SharedRunner();
    const uint64_t run = ++state.run;
    // Set before `StartRoutine`, since the first advance may happen inside that call and the guard
    // may already clear these fields there.
    state.running = true;
    state.host = eng::Handle<eng::Component>(runner);
    const eng::RoutineHandle handle = runner->StartRoutine(Drive(state_, run));
    if (!handle) {
        // The host could not run it (the engine logged why).
        state.running = false;
        state.host.Reset();
    } else if (state.running && state.run == run) {
        // Kept only if this run is still the current one: a first advance that ended or restarted
        // the chain has already settled the fields.
        state.handle = handle;
    }
    return *this;
}

void Routine::Stop() {
    State& state = *state_;
    if (state.running) {
        // Copied first, because the fields are cleared before the host is told to stop the driver.
        const eng::RoutineHandle handle = state.handle;
        eng::Component* host = state.host.Get();
        ++state.run;  // the driver's end no longer speaks for this routine
        state.running = false;
        state.handle = {};
        state.host.Reset();
        if (host) host->StopRoutine(handle);
    }
    state.isCompleted = true;
}

bool Routine::IsCompleted() const { return state_->isCompleted; }

bool Routine::IsRunning() const { return state_->running && state_->host.Get() != nullptr; }

bool Routine::MoveNext() { return state_->MoveNext(); }

void Routine::Reset() { eng::Debug::LogError("Resetting a Routine is not supported."); }

StepPtr Routine::AsStep() const { return std::make_unique<NestedRoutineStep>(state_); }

eng::Component* Routine::SharedRunner() {
    SharedRunnerSlot& slot = eng::WorldService<SharedRunnerSlot>();
    if (SharedRoutineRunner* runner = slot.runner.Get()) return runner;
    eng::GameObject* object = eng::Objects::Create("Routine Runner");
    eng::Objects::DontDestroyOnLoad(object);
    SharedRoutineRunner* runner = object->AddComponent<SharedRoutineRunner>();
    slot.runner = eng::Handle<SharedRoutineRunner>(runner);
    return runner;
}

}  // namespace meta
