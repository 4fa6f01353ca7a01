#pragma once

#include "kit/SceneSingleton.h"

namespace game {

class GameConfiguration;

/// The runner's live speeds. They start as the designer's and change with the run: the speed multiplier at
/// start-up, the gaits and the hero assembly, the bonus level and the corners. The designer record
/// (`GameConfiguration`) stays as it was loaded.
class RunnerSpeeds : public kit::SceneSingleton<RunnerSpeeds> {
public:
    /// Takes the seven speeds of the designer record.
    void TakeDesignerValues(const GameConfiguration& config);
    /// Scales the base speeds (run, fly, crawl, limp) by the remote "CHARACTER_SPEED_MULTIPLIER"; once per start.
    void ApplySpeedMultiplier(double multiplier);
    /// Negates every speed: past a corner the runner's frame runs against the world axis it followed.
    void Reverse();
    /// Makes every speed positive again, as on the run's first road.
    void MakePositive();

    float normalSpeed = 0;
    float forwardCrawlSpeed = 0;
    float forwardFlySpeed = 0;
    float forwardLimpSpeed = 0;
    float sidewaysSpeed = 0;
    float wrongBodyPartSpeedDecay = 0;
    /// The forward speed motion applies.
    float forwardSpeed = 0;

private:
    template <class F>
    void ForEachSpeed(F&& f);
};

}  // namespace game
