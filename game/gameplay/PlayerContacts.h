#pragma once

#include <string_view>

#include "eng/routine/Coroutine.h"
#include "eng/scene/GameObject.h"

namespace game {

class Player;
class PlayerFinishes;
class PlayerMidBossStop;
class PlayerPickups;

/// The runner's trigger contacts on the track, dispatched on the other object's tag through a table; a tag
/// outside the table does nothing. Also the slow-down that hits and wrong parts cause, and the jump pad's speed.
class PlayerContacts {
public:
    PlayerContacts(Player& player, PlayerFinishes& finishes, PlayerPickups& pickups, PlayerMidBossStop& midBoss)
        : player_(player), finishes_(finishes), pickups_(pickups), midBoss_(midBoss) {}

    void OnContact(eng::GameObject* other);
    void WrongPartSpeedDecay();
    /// Stops the jump pad's speed under way, if any.
    void Stop();

private:
    /// One tag of the table: whether its contact banks the level's keys, and its handler.
    struct Row {
        std::string_view tag;
        bool banksKeys;
        void (PlayerContacts::*handle)(eng::GameObject* other);
    };
    static const Row kTable[];

    void BankKeys();
    void OnMidLevelBoss(eng::GameObject* other);
    void OnFinishLine(eng::GameObject* other);
    void OnFinishFight(eng::GameObject* other);
    void OnFinishVictory(eng::GameObject* other);
    void OnFinishChest(eng::GameObject* other);
    void OnRocket(eng::GameObject* other);
    void OnWall(eng::GameObject* other);
    void OnWallGameplay(eng::GameObject* other);
    void OnObstacle(eng::GameObject* other);
    void OnLaser(eng::GameObject* other);
    void OnBodyPart(eng::GameObject* other);
    void OnVerticalJump(eng::GameObject* other);
    void OnFallJump(eng::GameObject* other);
    void OnStartFallingToDeath(eng::GameObject* other);
    void OnFallingToDeath(eng::GameObject* other);
    void OnFallDone(eng::GameObject* other);
    void OnGoUp(eng::GameObject* other);
    void HitObstacle(bool laser);
    eng::Coroutine JumpSpeed();

    Player& player_;
    PlayerFinishes& finishes_;
    PlayerPickups& pickups_;
    PlayerMidBossStop& midBoss_;
    eng::RoutineHandle jumpRoutine_;
};

}  // namespace game
