#pragma once

#include "eng/scene/Component.h"

namespace game {

/// The debug console's day controls. Its end of day is stored for the next start: the day counter keeps the first
/// launch it read when it was created, so the console's own read-outs move on only after a restart.
class UAConsole : public eng::Component {
public:
    /// Stores the first launch as today minus (elapsed days + 1) and flushes the store at once.
    void SimulateEndOfDay();

    /// Whole days since the first launch, by the day counter (0 without one).
    int TotalDaysSinceLaunch() const;
    int CurrentWeek() const;
    int CurrentDay() const;
};

}  // namespace game
