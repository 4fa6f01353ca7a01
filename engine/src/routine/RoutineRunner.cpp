/*
 * Drives routines that belong to no scene object from a clock the caller supplies. Start and
 * Resume first copy that time into time_, which the scheduler reads by reference, so routine
 * bodies see the new values.
 */
#include "eng/routine/RoutineRunner.h"

#include "RoutineScheduler.h"
#include "eng/World.h"

namespace eng {

// The scheduler keeps a reference to *time_, so time_ must be initialised first.
RoutineRunner::RoutineRunner()
    : time_(std::make_unique<TimeState>()), routines_(std::make_unique<RoutineScheduler>(*time_)) {}

RoutineRunner::~RoutineRunner() = default;

RoutineHandle RoutineRunner::Start(const TimeState& time, Coroutine routine) {
    *time_ = time;
    return routines_->StartUnhosted(std::move(routine));
}

void RoutineRunner::Resume(const TimeState& time) {
    *time_ = time;
    routines_->Resume(WaitPhase::Frame);
    routines_->Resume(WaitPhase::EndOfFrame);
    routines_->Resume(WaitPhase::FixedStep);
    // Comes last, since the scheduler forbids compacting during a pass.
    routines_->Compact();
}

void RoutineRunner::Stop(RoutineHandle routine) { routines_->Stop(routine); }

bool RoutineRunner::Running(RoutineHandle routine) const { return routines_->Running(routine); }

}  // namespace eng
