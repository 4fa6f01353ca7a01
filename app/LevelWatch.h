#pragma once

#include "app/ConsoleReport.h"
#include "eng/World.h"
#include "game/flow/LevelManager.h"

namespace app {

/// Counts and reports finished levels as the game's level manager announces them, following the game scene
/// when it is reloaded.
class LevelWatch {
public:
    explicit LevelWatch(ConsoleReport& report) : report_(report) {}

    /// After each frame: subscribes to the level manager of the scene, once per manager.
    void Follow(eng::World& world);
    int finished() const { return won_ + lost_; }
    /// Whether `count` levels have ended and the game has handed back to the player: its phase machine is in
    /// the menu again, or `kScreensGraceSeconds` of game time have passed since the last end (end screens that
    /// wait for a tap nobody gives).
    bool Done(eng::World& world, int count);

    static constexpr double kScreensGraceSeconds = 30.0;
    int won() const { return won_; }
    int lost() const { return lost_; }

private:
    void OnLevelEnded(bool success);

    ConsoleReport& report_;
    eng::Handle<game::LevelManager> manager_;
    int won_ = 0;
    int lost_ = 0;
    double lastEndedAt_ = 0;
};

}  // namespace app
