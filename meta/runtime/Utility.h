#pragma once

#include <utility>
#include <vector>

#include "meta/runtime/Step.h"

namespace meta {

/// Steps that stand without a routine.
struct Utility {
    /// Waits `seconds` of scaled game time: while the time counted is under `seconds` it adds the frame's scaled
    /// time and waits a frame. 0 or less ends at once.
    static StepPtr Delay(float seconds);

    /// Advances every step once a frame, in the given order, then waits a frame; ends on the frame after a frame
    /// in which none of them went on. Steps that have ended are still asked (they answer false).
    static StepPtr Parallel(std::vector<StepPtr> steps);
    template <class... Steps>
    static StepPtr Parallel(StepPtr first, Steps&&... rest) {
        std::vector<StepPtr> steps;
        steps.reserve(1 + sizeof...(rest));
        steps.push_back(std::move(first));
        (steps.push_back(std::forward<Steps>(rest)), ...);
        return Parallel(std::move(steps));
    }
};

}  // namespace meta
