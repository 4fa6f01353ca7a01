#pragma once

#include "eng/core/Event.h"
#include "eng/routine/Coroutine.h"
#include "kit/SceneSingleton.h"

namespace game {

/// The tap charge at the end of a level: for a fixed time of unscaled time, taps raise the charge and every frame
/// lowers it; its level, rounded up at the end, is how many walls of the row the boss is pushed through.
class PlayerFinishTap : public kit::SceneSingleton<PlayerFinishTap> {
public:
    /// Starts a charge from no walls; the row is built and its first frame counted at once.
    void StartTap();
    /// The charge over `duration` seconds of unscaled time; `endValue` is not used.
    eng::Coroutine LerpFunction(float endValue, float duration);
    /// Ends a charge under way without a result: the run it belonged to was reset.
    void StopTap();
    /// Pays the gems of the end of the walls: the level's gems (1 to 100) times trunc(0.35 T).
    void AddCurrencyAtEndOfWalls();

    int WallNumber() const { return static_cast<int>(wallNumber); }
    int TotalWallsYouCanPass() const { return static_cast<int>(totalWallsYouCanPass); }
    float SetWall() const { return wallNumber; }
    void SetWall(float walls) { wallNumber = walls; }

    /// From the start of the charge until its end; taps count only meanwhile.
    bool isCharging = false;
    /// Raised every frame of the charge with the fill, the charge over the highest it can reach (0 when that is 0).
    eng::Event<PlayerFinishTap, float> OnCharge;
    /// The charge reached `fill`: raises `OnCharge`.
    void ReportCharge(float fill) { OnCharge.Invoke(fill); }
    /// The charge started (true) or ended or was stopped (false): the HUD shows its charge bar meanwhile.
    eng::Event<PlayerFinishTap, bool> ChargingChanged;
    /// How far the charge has come, in walls.
    float wallNumber = 0;
    /// The highest charge this charge can reach (T), never below 0.
    float totalWallsYouCanPass = 0;

private:
    static float ComputeTotalWalls();
    void EndCharge();

    eng::RoutineHandle chargeRoutine_;
};

}  // namespace game
