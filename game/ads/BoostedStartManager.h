#pragma once

#include <vector>

#include "eng/core/Object.h"
#include "eng/scene/GameObject.h"
#include "game/kit/SceneSingleton.h"

namespace game {

/// The boosted-start offer and its drones: while drones are left, level gains are doubled.
class BoostedStartManager : public SceneSingleton<BoostedStartManager> {
public:
    /// Opens the boosted-start offer when it is due.
    void Init();

    /// Drones left of a boosted start.
    int CurrentDronesNumber() const { return currentDronesNumber; }
    /// Keeps the count at 0 or above, shows one drone object per drone left and saves the count.
    void SetCurrentDronesNumber(int value);
    bool IsBoosted() const { return currentDronesNumber > 0; }

    /// One object per drone slot, set in the scene.
    std::vector<eng::Handle<eng::GameObject>> drones;

protected:
    void OnCreate() override;

private:
    int currentDronesNumber = 0;
};

}  // namespace game
