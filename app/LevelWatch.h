#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/ConsoleReport.h"
#include "eng/World.h"
#include "eng/trace/Trace.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/LevelManager.h"

namespace app {

/// Counts and reports finished levels as the game's level manager announces them, following the game scene
/// when it is reloaded. A level runs from the first entry into play after the menu until the game hands back
/// to the menu; the gems it earned are the balance's change over that span, end-screen rewards included.
class LevelWatch {
public:
    /// Game seconds (unscaled) after which a level that has not handed back to the menu counts as stuck.
    static constexpr double kStuckLevelSeconds = 600.0;
    static constexpr double kScreensGraceSeconds = 30.0;

    /// A level that has run past its limit: where it stands.
    struct StuckLevel {
        int levelNumber = 0;
        double seconds = 0;
        /// The phase of "GameManager SM", and of "Player SM" (empty without a runner).
        std::string gamePhase;
        std::string playerPhase;
    };

    explicit LevelWatch(ConsoleReport& report, double stuckLevelSeconds = kStuckLevelSeconds)
        : report_(report), stuckLevelSeconds_(stuckLevelSeconds) {}

    /// After each frame: subscribes to the level manager and the game manager of the scene, once per manager.
    void Follow(eng::World& world);
    int finished() const { return won_ + lost_; }
    /// Whether `count` levels have ended and the game has handed back to the player: its phase machine is in
    /// the menu again, or `kScreensGraceSeconds` of game time have passed since the last end (end screens that
    /// wait for a tap nobody gives).
    bool Done(eng::World& world, int count);
    /// The level under way when it has run for more than the stuck-level limit, else nullopt.
    std::optional<StuckLevel> Stuck(eng::World& world) const;

    int won() const { return won_; }
    int lost() const { return lost_; }
    /// The finished levels so far; the gems of a level still on its end screens count up to now.
    std::vector<ConsoleReport::LevelLine> Levels() const;
    /// A trace record of the run (only a traced run passes them): the ads a level shows and why it was lost go
    /// into its `level` record.
    void Observe(const eng::TraceRecorder::Record& record);
    /// At the run's end, before the game quits: a level still on its end screens ends here, with the gems and the
    /// time so far, and writes its `level` record as if it had handed back, so the trace and the summary agree.
    void Close(eng::World& world);
    /// The 1-based level the game stands at (the one a save now continues at); nullopt before the game scene.
    std::optional<int> CurrentLevelNumber() const;

private:
    void OnLevelEnded(bool success);
    void OnGameplayEntered();
    void OnMenuEntered();
    int Gems() const;
    // The last level's numbers, final as of now, and its `level` record.
    void CloseLastLevel(eng::World& world);

    ConsoleReport& report_;
    double stuckLevelSeconds_;
    eng::Handle<game::LevelManager> manager_;
    eng::Handle<game::GameManager> game_;
    int won_ = 0;
    int lost_ = 0;
    double lastEndedAt_ = 0;
    // The level under way: since when, its number and the balance it started from.
    bool inLevel_ = false;
    double levelStartedAt_ = 0;
    int levelNumber_ = 0;
    int gemsAtStart_ = 0;
    std::vector<ConsoleReport::LevelLine> levels_;
    // Whether the last entry of `levels_` still collects its end-screen rewards.
    bool lastLevelOpen_ = false;
    // What the trace showed of the level under way (or on its end screens).
    std::vector<ConsoleReport::AdShown> ads_;
    std::string lossReason_;
};

}  // namespace app
