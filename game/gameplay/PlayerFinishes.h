#pragma once

#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"

namespace game {

class Player;

/// The runner's finish sequences at the end of a level: the push with the charge, the fight, the punching
/// machine, the victory run and the chest fight; and what they share: the wait for the before-end-fight
/// interstitial, the lost round and the delayed report of the result.
class PlayerFinishes {
public:
    explicit PlayerFinishes(Player& player) : player_(player) {}

    /// The push with the charge.
    void StartPushingTheBoss(eng::GameObject* finish);
    /// The fight with the boss, or the punching machine in its place.
    void StartFight(eng::GameObject* finish, bool punchingMachine);
    void FinishWithVictory(eng::GameObject* finish);
    void FinishWithChestFight(eng::GameObject* finish);
    /// Stops the finish under way, if any.
    void Stop();

    void StopWallPush();
    void WinGame();
    void TriggerWinAnim();
    void LoseRound();
    void ReportResult(bool won, float delay, bool offerRevive);
    /// Drops every report registered so far: it belongs to a run that was reset or revived.
    void DropPendingResults() { ++resultGeneration_; }

private:
    eng::Coroutine WaitForBeforeEndFightInterstitial();
    eng::Coroutine FinishWithPushingTheBoss(eng::Handle<eng::GameObject> finish);
    eng::Coroutine FinishWithFight(eng::Handle<eng::GameObject> finish, bool punchingMachine);
    void SelectAttackAnimation();
    void TriggerFullCostumeEffects();

    Player& player_;
    eng::RoutineHandle finishRoutine_;
    int resultGeneration_ = 0;
};

}  // namespace game
