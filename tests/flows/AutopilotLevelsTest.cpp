#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "game/flow/SaveGameManager.h"
#include "game/gameplay/EnemyMidLevel.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/services/ABManager.h"
#include "sdk/variables/Config.h"
#include "support/GameWorld.h"

namespace app {
namespace {

// The finish platforms of the catalogue: the last platform of every level is one of them.
constexpr int kPushWalls = 24, kBossFight = 25, kPunchingMachine = 26, kVictory = 27;

// One level as the trace showed it, from its start to its end.
struct LevelPlayed {
    int number = 0;
    int finish = 0;  // the level's last platform
    bool won = false;
    std::string reason;  // why it was lost
    bool pushedToTheWall = false, punchedTheMachine = false, beatTheBoss = false, celebrated = false;
    bool beatTheMidBoss = false;
};

struct Played {
    std::vector<LevelPlayed> levels;
    int midBossFights = 0;
    // The farthest the runner got from the mid-level boss while fighting it.
    float farthestFromMidBoss = 0;
};

// The finish of the 1-based level `number` in the catalogue, as the track builder picks it.
int FinishOf(const game::LevelManager& levels, int number) {
    const game::LevelData& record = levels.levels[static_cast<size_t>(levels.GetActualLevelIndex(number - 1))];
    const std::vector<int> order = game::Level::GetIndicesAsIntArray(record.platformsOrder);
    const game::ABManager* ab = game::ABManager::InstanceIfPresent();
    if (number == 1 && ab && ab->FirstLevelVictory()) return kVictory;
    return order.empty() ? -1 : order.back();
}

// The autopilot plays `count` levels as the app plays them, from the level a save stands at (a fresh save: the
// first), with the given remote switches on. Each level is read from the trace as it is written.
Played PlayLevels(int firstLevelIndex, int count, std::initializer_list<const char*> switches, int seed) {
    support::GameWorld world;
    if (firstLevelIndex > 0) {
        world.Prefs().SetInt(game::SaveGameManager::kLevelIndexKey, firstLevelIndex);
        world.Prefs().SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 1);
        world.Prefs().SetInt(game::SaveGameManager::kOwnedHeroesCountKey, 1);
    }
    for (const char* name : switches) Orbane::Config::PexoDatabase().Booleans.AddOrSet(name, true);
    Played played;
    LevelPlayed level;
    bool inLevel = false;
    world.Trace().AddSink([&](const eng::TraceRecorder::Record& r) {
        const std::string kind = r.value("kind", std::string());
        const std::string name = r.value("name", std::string());
        if (kind == "analytics") {
            const std::string event = r.value("event", std::string());
            // A bonus level starts with the number of the level after it, which starts again once it is over.
            if (event == "level_started") {
                level = LevelPlayed{};
                level.number = r.value("level_id", 0);
                inLevel = true;
            } else if (inLevel && (event == "level_completed" || event == "level_failed")) {
                level.won = event == "level_completed";
                level.reason = r.value("reason", std::string());
                played.levels.push_back(level);
                inLevel = false;
            }
        } else if (kind == "camera" && r.value("op", std::string()) == "live") {
            const std::string to = r.value("to", std::string());
            level.pushedToTheWall = level.pushedToTheWall || to == "BossAgainstLockedWallCamera";
        } else if (kind == "animator" && r.value("op", std::string()) == "trigger") {
            const std::string object = r.value("object", std::string());
            level.punchedTheMachine = level.punchedTheMachine || (object == "PunchingMachine" && name == "BigHit") ||
                                      (object == "PunchingMachine" && name == "SmallHit");
            level.beatTheBoss = level.beatTheBoss || (object != "MidLevelBoss" && name == "FinalBlow");
            level.celebrated = level.celebrated || name == "Victory";
            level.beatTheMidBoss = level.beatTheMidBoss || (object == "MidLevelBoss" && name == "FlyUp");
        }
    });
    world.LoadSceneNow(support::kSplashScene);
    Autopilot autopilot(seed);
    bool fightingMidBoss = false;
    // Long enough for every level with room to spare; a level that hangs leaves the count short.
    const int maxFrames = static_cast<int>(count * 90 / support::kFrame);
    for (int frame = 0; frame < maxFrames && static_cast<int>(played.levels.size()) < count; ++frame) {
        world.StepFrame(support::kFrame);
        autopilot.Step(world);
        const game::Player* runner = world.FindObjectOfType<game::Player>();
        const game::EnemyMidLevel* boss = runner ? runner->MidBoss() : nullptr;
        const bool fighting = runner && runner->fightingMidLevelBoss && boss;
        if (fighting) {
            played.midBossFights += !fightingMidBoss;
            const eng::Vector3 gap = runner->transform()->position() - boss->transform()->position();
            played.farthestFromMidBoss = std::max(played.farthestFromMidBoss, gap.Magnitude());
        }
        fightingMidBoss = fighting;
    }
    if (const game::LevelManager* levels = world.FindObjectOfType<game::LevelManager>())
        for (LevelPlayed& l : played.levels) l.finish = FinishOf(*levels, l.number);
    return played;
}

// How a level played to its end: a loss must come at its finish, not on the way; a win shows its finish's end.
void ExpectEndedByItsFinish(const LevelPlayed& l, bool machineInsteadOfPush) {
    SCOPED_TRACE("level " + std::to_string(l.number) + ", finish " + std::to_string(l.finish));
    if (!l.won) {
        EXPECT_EQ(l.reason, "During_EOL");
        return;
    }
    switch (l.finish) {
        case kPushWalls:
        case kPunchingMachine:
            // The punching machine's platform carries the push too, for a game without the machine.
            EXPECT_EQ(l.punchedTheMachine, machineInsteadOfPush);
            EXPECT_EQ(l.pushedToTheWall, !machineInsteadOfPush);
            break;
        case kBossFight:
            EXPECT_TRUE(l.beatTheBoss);
            break;
        case kVictory:
            EXPECT_TRUE(l.celebrated);
            break;
        default:
            ADD_FAILURE() << "not a finish platform";
    }
}

// From a fresh save, as a decent player would: the level hero's parts taken, the wrong ones and the hazards missed,
// every finish tapped through. A few losses are a person's; a level lost on the way, or never ended, is a fault.
TEST(AutopilotLevels, WinsTheFirstLevelsFromAFreshSave) {
    // The first eight of the 32 the app's run plays (`play --autopilot --levels 32`), which take four times as long:
    // every finish kind, the first corners, grunts, the mid-level boss's platform, the first level whose heroes do
    // not include the player's, and the bonus level after the fourth.
    constexpr int kLevels = 8;
    const Played played = PlayLevels(0, kLevels, {}, 7);
    ASSERT_EQ(played.levels.size(), static_cast<size_t>(kLevels));
    int won = 0;
    for (const LevelPlayed& l : played.levels) {
        won += l.won;
        ExpectEndedByItsFinish(l, false);
    }
    EXPECT_GE(won, kLevels - 1);
    // Played in order, a loss replaying its level.
    EXPECT_EQ(played.levels.front().number, 1);
    for (size_t i = 1; i < played.levels.size(); ++i)
        EXPECT_EQ(played.levels[i].number, played.levels[i - 1].number + (played.levels[i - 1].won ? 1 : 0));
    std::vector<int> finishes;
    for (const LevelPlayed& l : played.levels) finishes.push_back(l.finish);
    for (int finish : {kPushWalls, kBossFight, kPunchingMachine, kVictory})
        EXPECT_NE(std::find(finishes.begin(), finishes.end(), finish), finishes.end()) << finish;
    // Without the switch the mid-level boss stays away.
    EXPECT_EQ(played.midBossFights, 0);
}

// With the machine switch every push finish ends at the punching machine; with the mid-level boss switch the boss
// on its platform stops the runner until the autopilot's taps beat it.
TEST(AutopilotLevels, PushLevelsEndAtTheMachineAndTheMidLevelBossFallsToTaps) {
    // Levels 12 to 14: a push finish, the mid-level boss before a push finish, the machine's own platform.
    const Played played = PlayLevels(11, 3, {"PUNCHING_MACHINE_INSTEAD_OF_BOSS", "BOSS_MID_LEVEL"}, 42);
    ASSERT_EQ(played.levels.size(), 3u);
    for (const LevelPlayed& l : played.levels) {
        EXPECT_TRUE(l.won) << "level " << l.number;
        ExpectEndedByItsFinish(l, true);
    }
    EXPECT_EQ(played.levels[0].finish, kPushWalls);
    EXPECT_EQ(played.levels[2].finish, kPunchingMachine);
    EXPECT_TRUE(played.levels[1].beatTheMidBoss);
    EXPECT_EQ(played.midBossFights, 1);
    // Stopped in front of it for the whole fight.
    EXPECT_LT(played.farthestFromMidBoss, 3.0f);
}

}  // namespace
}  // namespace app
