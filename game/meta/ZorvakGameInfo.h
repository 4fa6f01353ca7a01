#pragma once

#include <optional>

#include "eng/core/Event.h"
#include "meta/runtime/IGameInfo.h"
#include "meta/runtime/Routine.h"

namespace game {

/// The game's information for the meta packages: the 1-based level of the level sequence, watched once a frame
/// on the routines' shared runner so that a change is announced.
class ZorvakGameInfo : public meta::IGameInfo {
public:
    /// Remembers the current level and starts the watch (a running one is stopped first).
    void Initialize() override;
    /// The level manager's current level + 1; 1 without a level manager.
    int CurrentLevel() const override;
    eng::EventSink<int>& CurrentLevelChanged() override { return currentLevelChanged_; }
    /// Stops the watch.
    void Dispose() override;

    int previousCurrentLevelValue = 0;

private:
    void Watch();

    std::optional<meta::Routine> currentLevelRoutine;
    eng::Event<ZorvakGameInfo, int> currentLevelChanged_;
};

}  // namespace game
