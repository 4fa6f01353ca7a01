/*
 * Two steps for routines, both driven by repeated MoveNext calls that answer true to wait a frame
 * and false once ended. One counts scaled time, the other advances a list of steps side by side.
 */
#include "meta/runtime/Utility.h"

#include <utility>

#include "eng/core/Time.h"

namespace meta {

namespace {

class DelayStep final : public Step {
public:
    explicit DelayStep(float seconds) : seconds_(seconds) {}
    bool MoveNext() override {
        // Tested before adding: for 0.05 s with frames of 0.02 s, three calls go on and the fourth
        // ends.
        if (elapsed_ >= seconds_) return false;
        elapsed_ += eng::Time::DeltaTime();
        return true;
    }

private:
    float seconds_;
    float elapsed_ = 0;
};

class ParallelStep final : public Step {
public:
    explicit ParallelStep(std::vector<StepPtr> steps) : steps_(std::move(steps)) {}
    bool MoveNext() override {
        if (ended_) return false;
        if (lastFrame_) {
            ended_ = true;
            return false;
        }
        bool anyWentOn = false;
        // No early exit, so each step advances every frame; null entries are skipped, and an empty
        // list still takes one frame.
        for (StepPtr& step : steps_)
            if (step && step->MoveNext()) anyWentOn = true;
        // The frame in which none went on still counts: the step ends on the next one.
        if (!anyWentOn) lastFrame_ = true;
        return true;
    }

private:
    std::vector<StepPtr> steps_;
    bool lastFrame_ = false;
    bool ended_ = false;
};

}  // namespace

StepPtr Utility::Delay(float seconds) { return std::make_unique<DelayStep>(seconds); }

StepPtr Utility::Parallel(std::vector<StepPtr> steps) { return std::make_unique<ParallelStep>(std::move(steps)); }

}  // namespace meta
