#pragma once

#include <vector>

#include "eng/core/Object.h"
#include "eng/scene/GameObject.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The boosted-start offer and its drones: while drones are left, level gains are doubled.
class BoostedStartManager : public kit::SceneSingleton<BoostedStartManager> {
public:
    /// The drones bought for the next run, and the local date ticks of the last offer.
    static constexpr const char* kCurrentDronesNumberKey = "CurrentDronesNumber";
    static constexpr const char* kDateTimeBoostedStartKey = "DateTimeBoostedStart";

    /// At start-up: opens the offer when "BOOSTER_START" is on and the offer is due.
    void Init();
    /// From the second level on, with no drone left, and never sooner than `hoursBetween2Proposals` after the last
    /// offer ("DateTimeBoostedStart"; a stored time that does not read as ticks counts as none).
    bool ShouldShowProposal() const;
    /// Records now as the last offer, then opens the popup.
    void ShowProposal();

    /// Drones left of a boosted start.
    int CurrentDronesNumber() const { return currentDronesNumber; }
    /// Keeps the count at 0 or above, shows one drone object per drone left and saves the count.
    void SetCurrentDronesNumber(int value);
    bool IsBoosted() const { return currentDronesNumber > 0; }

    /// The offer popup (it holds the video button), set in the scene.
    eng::Handle<eng::GameObject> boostedStartPopUp;
    /// One object per drone slot, set in the scene.
    std::vector<eng::Handle<eng::GameObject>> drones;
    /// The least time between two offers.
    float hoursBetween2Proposals = 3;
    /// The first 1-based level that may get the offer.
    int levelMiniToGetProposal = 2;

protected:
    void OnCreate() override;

private:
    int currentDronesNumber = 0;
};

}  // namespace game
