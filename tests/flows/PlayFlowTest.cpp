/*
 * Runs the play command in-process, from its argument list to its exit code, and checks what it
 * prints, traces and saves. Most tests go through Play, which adds a trace file and a save folder
 * to the arguments, parses them, runs the game on a fake wall clock and reads the trace back as
 * JSON records. Tests then query the PlayResult by text, phase or scene, or walk its records in
 * order. Machine carries what the command line does not. Tests that need other trace or folder
 * arguments call ParseCommandLine and RunPlay themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "app/PlayRunner.h"
#include "eng/json/Json.h"
#include "eng/prefs/PrefsStore.h"
#include "eng/testing/TestWorld.h"
#include "flows/OfflineData.h"
#include "game/flow/SaveGameManager.h"
#include "sdk/support/LiveOpsServer.h"

namespace app {
namespace {

// Given as --clock, so the game's date does not come from the machine and two runs can be compared
// byte for byte.
constexpr const char* kClock = "2026-06-15T12:00:00";

// A wall clock that only moves when the runner sleeps, so a paced run takes no real time.
struct FakeWall {
    WallClock::TimePoint now{};
    int sleeps = 0;
    // Both functions capture this and share `now`, so the FakeWall must outlive the clock it hands
    // out and must not be moved or copied in the meantime.
    WallClock Clock() {
        return {[this] { return now; },
                [this](WallClock::TimePoint until) {
                    // Counts each request to sleep, also one whose time has already passed, so the
                    // count tells how often the runner paced itself and not how far time moved.
                    ++sleeps;
                    // A time in the past leaves `now` alone: the wall never runs backwards.
                    if (until > now) now = until;
                }};
    }
};

// What a run leaves behind, copied out before its temporary folder goes. When the command line is
// refused, only the exit code and the error text are filled in.
struct PlayResult {
    int exitCode = -1;
    std::string out, err;
    std::string traceText;
    std::vector<eng::Json> records;
    std::string savedVersion;  // the version the saved game names

    // Gives the texts in trace order. The object's name must match in full.
    std::vector<std::string> Texts(std::string_view object) const {
        std::vector<std::string> texts;
        for (const auto& r : records)
            if (r["kind"] == "text" && r["object"] == object) texts.push_back(r["text"]);
        return texts;
    }
    // The phases of a state machine with the time each began.
    std::vector<std::pair<std::string, double>> Phases(std::string_view machine) const {
        std::vector<std::pair<std::string, double>> phases;
        for (const auto& r : records)
            if (r["kind"] == "phase" && r["machine"] == machine) phases.emplace_back(r["phase"], r["time"]);
        return phases;
    }
    // Takes the first load of the scene. The empty optional keeps a scene that never loaded apart
    // from one loaded at time 0.
    std::optional<double> SceneLoaded(std::string_view name) const {
        for (const auto& r : records)
            if (r["kind"] == "scene" && r["op"] == "load" && r["name"] == name) return r["time"].get<double>();
        return std::nullopt;
    }
};

// Tests name just the fields they need, as in {.wall = &wall}; designated initializers must follow
// the order of declaration, so moving a field can break a caller that sets several. The pointers
// are borrowed and must stay valid until Play returns.
struct Machine {
    FakeWall* wall = nullptr;  // a wall clock of its own when none is given
    const std::atomic<bool>* interrupted = nullptr;
    // Called with the save folder, already created, before the run starts, to plant a save the
    // game then finds.
    std::function<void(const std::filesystem::path&)> prepareSaveDir = nullptr;
    std::optional<double> stuckLevelSeconds = std::nullopt;
    // A save folder that outlives the run (a fresh one of its own when none is given).
    std::optional<std::filesystem::path> saveDir = std::nullopt;
};

// Runs `quorl-runner play <args>` in-process, through the command line, with a fresh save folder and a trace.
PlayResult Play(std::vector<std::string> args, const Machine& machine = {}) {
    // Lives until Play returns, so the trace and the save have to be read before then. A test that
    // wants to look at the save later, or play on it again, passes a saveDir of its own.
    eng::testing::TempDir run;
    const auto trace = run.path() / "t.jsonl";
    const auto saveDir = machine.saveDir.value_or(run.path() / "save");
    // The folder is made here only for the callback's sake. Without one, a fresh run is given a
    // path that does not exist yet and has to create it itself.
    if (machine.prepareSaveDir) {
        std::filesystem::create_directories(saveDir);
        machine.prepareSaveDir(saveDir);
    }
    // With {"--fast"} the parser sees play --fast --trace <run>/t.jsonl --save-dir <run>/save.
    // Callers therefore leave out both options.
    args.insert(args.begin(), "play");
    args.insert(args.end(), {"--trace", trace.string(), "--save-dir", saveDir.string()});
    const CommandLine cl = ParseCommandLine(args);
    PlayResult result;
    if (!cl.play) {
        result.exitCode = cl.exitCode;
        result.err = cl.err;
        return result;
    }
    std::ostringstream out, err;
    PlayEnvironment env;
    env.out = &out;
    env.err = &err;
    FakeWall ownWall;
    // Even a test that does not care about pacing gets a fake wall, so a run without --fast does
    // not wait in real time.
    env.clock = (machine.wall ? machine.wall : &ownWall)->Clock();
    env.interrupted = machine.interrupted;
    env.stuckLevelSeconds = machine.stuckLevelSeconds;
    result.exitCode = RunPlay(*cl.play, env);
    result.out = out.str();
    result.err = err.str();
    // Opened from disk after RunPlay has returned, so it shows what was written and not what the
    // game held in memory. Without a file the version stays empty.
    if (std::filesystem::exists(saveDir / eng::PrefsStore::kFileName))
        result.savedVersion =
            eng::PrefsStore(saveDir / eng::PrefsStore::kFileName).GetString(game::SaveGameManager::kVersionKey);
    // Binary mode keeps the bytes as written, which the comparison of whole traces relies on.
    std::ifstream in(trace, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    result.traceText = text.str();
    std::istringstream lines(result.traceText);
    for (std::string line; std::getline(lines, line);) {
        std::string error;
        auto parsed = eng::ParseJson(line, &error);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // A line that does not parse fails the test, but the records around it are still
        // collected.
        EXPECT_TRUE(parsed.has_value()) << line << ": " << error;
        if (parsed) result.records.push_back(*parsed);
    }
    return result;
}

// Whether `wanted` appear in `seen` in this order (others may come between).
bool InOrder(const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
    // `next` is the first wanted item not yet found. For seen 0%, 20%, 50%, 100% and wanted 0%,
    // 50%, 100% it goes 1, 1, 2, 3 and the answer is true. Taking the earliest match is enough,
    // and an empty `wanted` is in order in anything.
    size_t next = 0;
    for (const auto& s : seen)
        if (next < wanted.size() && s == wanted[next]) ++next;
    return next == wanted.size();
}

std::string Join(const std::vector<std::string>& items) {
    std::string s;
    for (const auto& i : items) s += "\"" + i + "\" ";
    return s;
}

TEST(PlayFlow, OfflineAutopilotGoesFromTheSplashThroughTheMenuIntoPlay) {
    FakeWall wall;
    const PlayResult run = Play({"--autopilot", "--offline", "--seconds", "5", "--clock", kClock}, {.wall = &wall});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto texts = run.Texts("LoadingText");
    EXPECT_TRUE(InOrder(texts, {"LOADING... 0%", "LOADING... 50%", "LOADING... 100%"})) << Join(texts);
    const auto phases = run.Phases("GameManager SM");
    // Has to stop the test when it fails, since the next lines index the first three phases.
    ASSERT_GE(phases.size(), 3u);
    EXPECT_EQ(phases[0].first, "Init");
    EXPECT_EQ(phases[1].first, "Menu");
    EXPECT_EQ(phases[2].first, "Gameplay");
    // A person reads the menu before tapping play.
    EXPECT_GE(phases[2].second - phases[1].second, 0.6 - 1e-6);

    // Five seconds of 1/60 s frames.
    EXPECT_NE(run.out.find("time is up: 5.00 s of game time in 300 frames, levels won 0, lost 0"), std::string::npos)
        << run.out;
    // Paced: the wall clock advanced by the frames, slept for one by one.
    EXPECT_EQ(wall.sleeps, 300);
    // Measured on the fake wall: 300 sleeps of 1/60 s each add up to 5.00 s.
    EXPECT_NE(run.out.find("5.00 s of wall time"), std::string::npos) << run.out;
}

// The engine knows no version of its own: the runner names it, and the game saves it.
TEST(PlayFlow, TheSavedGameNamesTheRunnersVersion) {
    const PlayResult run = Play({"--autopilot", "--offline", "--fast", "--levels", "1", "--clock", kClock});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.savedVersion, QUORL_VERSION);
}

TEST(PlayFlow, OnlineWithoutAnSdkTheSplashWaitsFiveSecondsOfFrameTime) {
    const PlayResult run =
        Play({"--autopilot", "--fast", "--seconds", "7", "--clock", kClock, "--liveops-url", "http://127.0.0.1:9/"});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The label climbs from 50% to 100% over the wait, never backwards, and is half way after half the time.
    std::vector<std::pair<int, double>> waiting;  // percent and time of each text from "LOADING... 50%" on
    for (const auto& r : run.records) {
        if (r["kind"] != "text" || r["object"] != "LoadingText") continue;
        int percent = -1;
        ASSERT_EQ(std::sscanf(r["text"].get<std::string>().c_str(), "LOADING... %d%%", &percent), 1) << r.dump();
        // Opens at the first 50% and from then on takes every text, also a lower one. A label that
        // fell back to 40% would be kept and caught by the check of neighbours below.
        if (percent == 50 || !waiting.empty()) waiting.emplace_back(percent, r["time"].get<double>());
    }
    ASSERT_FALSE(waiting.empty()) << Join(run.Texts("LoadingText"));
    for (size_t i = 1; i < waiting.size(); ++i) EXPECT_GE(waiting[i].first, waiting[i - 1].first);
    EXPECT_EQ(waiting.back().first, 100);
    // 75% is half of the climb from 50% to 100%, so it is due 2.5 s into the 5 s wait. The
    // tolerance of 0.1 s is six frames of 1/60 s.
    const auto threeQuarters = std::find_if(waiting.begin(), waiting.end(), [](auto& w) { return w.first == 75; });
    ASSERT_NE(threeQuarters, waiting.end()) << Join(run.Texts("LoadingText"));
    EXPECT_NEAR(threeQuarters->second - waiting.front().second, 2.5, 0.1);
    // The game scene may load only after the full wait, and then within half a second of it.
    const auto gameLoaded = run.SceneLoaded("Game");
    ASSERT_TRUE(gameLoaded.has_value());
    EXPECT_GE(*gameLoaded, 5.0);
    EXPECT_LT(*gameLoaded, 5.5);
}

TEST(PlayFlow, AFastOnlineRunWaitsForTheLiveOpsAnswerAndTakesItInTheNextFrame) {
    sdktest::LiveOpsServer server;
    server.Script({{200, "application/json", sdktest::LiveOpsServer::ConfigAnswer("h1", {{"IS_PRESSURE", 45.0}})}});
    const PlayResult run = Play({"--fast", "--seconds", "3", "--clock", kClock, "--liveops-url", server.Url()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // One request in the whole run: the scripted answer was taken at the first attempt, with no
    // retry.
    ASSERT_EQ(server.RequestCount(), 1u);

    std::optional<int64_t> sent;
    std::vector<eng::Json> answers;
    for (const auto& r : run.records) {
        // The log line of the first attempt marks the frame in which the request went out.
        if (r["kind"] == "log" && r["message"].get<std::string>().find("Attempt 1 of") != std::string::npos)
            sent = r["frame"].get<int64_t>();
        if (r["kind"] == "http") answers.push_back(r);
    }
    ASSERT_TRUE(sent.has_value());
    ASSERT_EQ(answers.size(), 1u);
    // If the request went out in frame 12, the answer must be recorded in frame 13. A fast run
    // does not sleep between frames, so without waiting for the transfer the game would race
    // ahead, and the frame of the answer would depend on the speed of the machine.
    EXPECT_EQ(answers[0]["status"], 200);
    // However long the transfer took in real time, the virtual clock waited for it.
    EXPECT_EQ(answers[0]["frame"].get<int64_t>(), *sent + 1);
    // Game time that ran on during the transfer could also reach the client's own timeout, which
    // would show up here.
    EXPECT_EQ(run.traceText.find("Client side timeout"), std::string::npos);
    EXPECT_NE(run.traceText.find("Remote config received from server"), std::string::npos);
}

TEST(PlayFlow, TraceDependsOnlyOnSeedClockAndNetworkNotOnPacingOrTheMachine) {
    const std::vector<std::string> args = {"--autopilot", "--offline", "--seconds", "2",
                                           "--seed",      "42",        "--clock",   kClock};
    FakeWall wall;
    const PlayResult paced = Play(args, {.wall = &wall});
    std::vector<std::string> fastArgs = args;
    fastArgs.push_back("--fast");
    // Each call plays in a fresh folder, so a path that found its way into a record would make the
    // traces differ as well.
    const PlayResult fast = Play(fastArgs);
    const PlayResult again = Play(fastArgs);
    ASSERT_EQ(paced.exitCode, 0) << paced.err;
    // Two empty traces would be equal too, so the comparison needs this first.
    ASSERT_FALSE(paced.traceText.empty());
    // 2 s of 1/60 s frames. This proves that the first run really was paced, so that the
    // comparison below is between two kinds of pacing.
    EXPECT_EQ(wall.sleeps, 120);
    // Compared inside EXPECT_TRUE, so a difference prints one short message and not two whole
    // traces.
    EXPECT_TRUE(paced.traceText == fast.traceText) << "paced and fast runs differ";
    EXPECT_TRUE(fast.traceText == again.traceText) << "two fast runs differ";
}

// The README's play command: levels played to their end, and a summary that says where the save goes on.
TEST(PlayFlow, PlayedLevelsAreSummedUpAndTheNextRunStartsWhereTheSummarySays) {
    // Owned by the test, since the second run has to find the save of the first.
    eng::testing::TempDir dir;
    // Offline from the second level on the force-internet popup would hold the game: switched off.
    const std::vector<std::string> args = {"--autopilot",
                                           "--offline",
                                           "--fast",
                                           "--levels",
                                           "3",
                                           "--seed",
                                           "3",
                                           "--clock",
                                           kClock,
                                           "--data-dir",
                                           DataWithoutForceInternet().string()};
    const PlayResult first = Play(args, {.saveDir = dir.path()});
    ASSERT_EQ(first.exitCode, 0) << first.err;

    std::vector<std::string> levelLines;
    std::istringstream lines(first.out);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("  level ")) levelLines.push_back(line);
    ASSERT_EQ(levelLines.size(), 3u) << first.out;
    int won = 0;
    for (size_t i = 0; i < levelLines.size(); ++i) {
        int number = 0, gems = 0;
        // The widths in the format, 31 and 7, leave room for the closing zero in each buffer. From
        // "  level 3: Vexmoor, won, +13 gems" come 3, Vexmoor, won and 13; %d accepts the plus
        // sign, and the result is 4 only if all four values were read.
        char hero[32] = {}, result[8] = {};
        ASSERT_EQ(
            std::sscanf(levelLines[i].c_str(), "  level %d: %31[^,], %7[^,], %d gems", &number, hero, result, &gems), 4)
            << levelLines[i];
        EXPECT_NE(std::string(hero), "no hero") << levelLines[i];
        EXPECT_TRUE(std::string(result) == "won" || std::string(result) == "lost") << levelLines[i];
        won += std::string(result) == "won";
        EXPECT_GE(gems, 0) << levelLines[i];
    }
    // Each level's end is on disk, traced ok, before the next level starts.
    int ends = 0, starts = 0;
    // Walks the trace as a small state machine. Entering Gameplay sets inLevel, the first other
    // phase except Menu ends the level and clears savedSinceEnd, and a successful prefs record
    // sets it again. The next Gameplay must find it set.
    bool inLevel = false, savedSinceEnd = true;
    for (const auto& r : first.records) {
        if (r["kind"] == "phase" && r["machine"] == "GameManager SM") {
            if (r["phase"] == "Gameplay") {
                // The first start has no level end before it, so there is no save to ask for.
                if (ends > 0) {
                    ++starts;
                    EXPECT_TRUE(savedSinceEnd) << "a level started before the save of level " << ends;
                }
                inLevel = true;
            } else if (inLevel && r["phase"] != "Menu") {
                ++ends;  // the first phase after play: the level's end
                // Cleared at once, so the further phases of the same ending do not count as more
                // ends.
                inLevel = false;
                savedSinceEnd = false;
            }
        } else if (r["kind"] == "prefs" && r["ok"] == true) {
            savedSinceEnd = true;
        }
    }
    // Three levels give at least two starts that follow an end. Without this count, a trace with
    // no such start would pass unchecked.
    EXPECT_GE(starts, 2);
    const std::string resumes = "the save in " + dir.path().string() + " continues at level ";
    const size_t at = first.out.find(resumes);
    ASSERT_NE(at, std::string::npos) << first.out;
    // atoi stops at the first character that is not a digit, so what follows the number does no
    // harm. A new save starts at level 1 and only a win moves it on: two wins and a loss leave it
    // at level 3.
    const int nextLevel = std::atoi(first.out.c_str() + at + resumes.size());
    EXPECT_EQ(nextLevel, 1 + won) << first.out;

    const PlayResult second = Play({"--autopilot", "--offline", "--fast", "--levels", "1", "--clock", kClock,
                                    "--data-dir", DataWithoutForceInternet().string()},
                                   {.saveDir = dir.path()});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The newline ties the match to the start of a line, and the space after the number keeps
    // level 3 from matching level 30.
    EXPECT_NE(second.out.find("\nlevel " + std::to_string(nextLevel) + " "), std::string::npos) << second.out;
}

TEST(PlayFlow, ASaveWithoutAnUnlockedHeroGetsTheStartingHeroBackAndPlays) {
    const PlayResult run = Play({"--autopilot", "--offline", "--fast", "--levels", "1", "--seconds", "600", "--seed",
                                 "3", "--clock", kClock, "--data-dir", DataWithoutForceInternet().string()},
                                {.prepareSaveDir = [](const std::filesystem::path& dir) {
                                    // The store is local to the callback, so it is saved and gone
                                    // before the run opens the same file.
                                    eng::PrefsStore store(dir / eng::PrefsStore::kFileName);
                                    store.SetInt(game::SaveGameManager::kUnlockedHeroesCountKey, 0);
                                    // The index counts from 0, so this is level 3.
                                    store.SetInt(game::SaveGameManager::kLevelIndexKey, 2);
                                    // ASSERT is allowed here because the callback returns nothing,
                                    // but a failure leaves only the callback: the run would still
                                    // be played.
                                    ASSERT_TRUE(store.Save());
                                }});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // Tells a run that ended with its level from one that merely used up its 600 seconds.
    EXPECT_NE(run.out.find("levels done"), std::string::npos) << run.out;
    EXPECT_NE((run.out + run.err).find("name no known hero; the starting hero"), std::string::npos) << run.err;
}

TEST(PlayFlow, EveryRecordCarriesTheTimeOfItsFrame) {
    const PlayResult run = Play({"--autopilot", "--offline", "--fast", "--levels", "1", "--clock", kClock});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_FALSE(run.records.empty());
    std::set<std::string> kinds;
    // Compares neighbours only, which covers the whole trace: the same frame must carry exactly
    // the same time, and a new frame a later one.
    for (size_t i = 1; i < run.records.size(); ++i) {
        const eng::Json& before = run.records[i - 1];
        const eng::Json& r = run.records[i];
        kinds.insert(r["kind"].get<std::string>());
        if (r["frame"] == before["frame"])
            EXPECT_EQ(r["time"], before["time"]) << before.dump() << "\n" << r.dump();
        else
            EXPECT_GT(r["time"].get<double>(), before["time"].get<double>()) << before.dump() << "\n" << r.dump();
    }
    // The level's end switches cameras, whose blend time once stood in for the record's time.
    EXPECT_TRUE(kinds.contains("camera"));
}

TEST(PlayFlow, ALevelThatNeverEndsIsReportedAndEndsTheRunWithCodeThree) {
    const PlayResult run =
        Play({"--autopilot", "--offline", "--fast", "--seconds", "120", "--clock", kClock}, {.stuckLevelSeconds = 5.0});
    // Code 3 is a level that got stuck, apart from code 2 for folders and files that cannot be
    // used. The limit of 5 s comes well before the 120 s the run was given.
    EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
    EXPECT_NE(run.err.find("quorl-runner: level 1 is stuck: no end after 5.0 s of game time, GameManager SM in "
                           "Gameplay, Player SM in Running\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("level 1 stuck: "), std::string::npos) << run.out;
    // The run still quits as a player would: the game saves.
    EXPECT_NE(run.out.find(" continues at level 1\n"), std::string::npos) << run.out;
}

TEST(PlayFlow, AnInterruptQuitsAfterTheFrameUnderWay) {
    // Set before the run begins, and still one frame is played: 1/60 s, printed as 0.02. Neither
    // --seconds nor --levels is given, so only the interrupt ends the run.
    std::atomic<bool> interrupted{true};
    const PlayResult run = Play({"--offline", "--fast", "--clock", kClock}, {.interrupted = &interrupted});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("interrupted: 0.02 s of game time in 1 frames"), std::string::npos) << run.out;
}

TEST(PlayFlow, WhatGoesWrongWhileTheWorldStartsIsShownAndTraced) {
    const PlayResult run = Play({"--offline", "--fast", "--seconds", "1", "--clock", kClock},
                                {.prepareSaveDir = [](const std::filesystem::path& dir) {
                                    // The temporary stream closes at the end of the statement, so
                                    // the text is on disk before the game opens the file.
                                    std::ofstream(dir / "prefs.db") << "not a database at all";
                                }});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("[error] Preferences store: "), std::string::npos) << run.err;
    ASSERT_FALSE(run.records.empty());
    // The error must be the very first record, which it can be only if the trace is already
    // listening when the store is opened.
    EXPECT_EQ(run.records.front()["kind"], "log");
    EXPECT_EQ(run.records.front()["level"], "error");
    // rfind with position 0 looks at the start alone, so this reads as "begins with".
    EXPECT_EQ(run.records.front()["message"].get<std::string>().rfind("Preferences store: ", 0), 0u);
}

TEST(PlayFlow, UnusableFoldersAndFilesExitWithCodeTwo) {
    eng::testing::TempDir dir;
    // A plain file where a folder is asked for: it is no data folder itself, and no save folder
    // can be made beneath it.
    const auto file = dir.path() / "a-file";
    std::ofstream(file) << "x";
    struct Case {
        std::vector<std::string> args;
        std::string errorFragment;
    };
    std::filesystem::create_directories(dir.path() / "empty");
    // The parent of the real data folder: it exists and has content, but not the data file itself,
    // an easy slip when giving the path.
    const std::string root = std::filesystem::path(QUORL_SOURCE_DATA_DIR).parent_path().string();
    const Case cases[] = {
        {{"--data-dir", (dir.path() / "no-such-data").string()}, "data folder"},
        {{"--save-dir", (file / "save").string()}, "save folder"},
        {{"--trace", (dir.path() / "no-such-folder" / "t.jsonl").string()}, "trace file"},
        // Each of these once played: for nothing, with a run of load errors, or for ten minutes until "stuck".
        {{"--data-dir", file.string()}, "the data folder " + file.string() + " is not a folder"},
        {{"--data-dir", (dir.path() / "empty").string()},
         "the data folder " + (dir.path() / "empty").string() + " holds no quorl_data.json"},
        {{"--data-dir", root}, "the data folder " + root + " holds no quorl_data.json"},
        // Once played to the end and then could not save; the system's reason follows.
        {{"--save-dir", "/proc"}, "the save folder /proc cannot be written: "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"play", "--offline", "--fast", "--seconds", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Every case but those about the save folder gets a usable one, so the option is never
        // given twice and the refusal comes from the argument under test.
        if (c.args[0] != "--save-dir") args.insert(args.end(), {"--save-dir", (dir.path() / "save").string()});
        const CommandLine cl = ParseCommandLine(args);
        // The parser accepts all of these arguments; it is RunPlay that looks at the disk and
        // refuses.
        ASSERT_TRUE(cl.play.has_value()) << cl.err;
        std::ostringstream out, err;
        PlayEnvironment env;
        env.out = &out;
        env.err = &err;
        EXPECT_EQ(RunPlay(*cl.play, env), 2) << c.errorFragment;
        EXPECT_NE(err.str().find(c.errorFragment), std::string::npos) << err.str();
        // Refused before the first frame: not even the run's first line.
        EXPECT_EQ(out.str(), "") << c.errorFragment;
    }
}

// The summary's line of a level: "  level 3: Vexmoor, won, +13 gems".
struct SummaryLine {
    int number = 0;
    std::string hero, result;
    int gems = 0;
};

std::vector<SummaryLine> SummaryLines(const std::string& out) {
    std::vector<SummaryLine> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("  level ")) continue;
        SummaryLine l;
        char hero[32] = {}, result[8] = {};
        // A line that does not give all four values is left out, so callers check the number of
        // lines before they trust the index.
        if (std::sscanf(line.c_str(), "  level %d: %31[^,], %7[^,], %d gems", &l.number, hero, result, &l.gems) == 4) {
            l.hero = hero;
            l.result = result;
            lines.push_back(l);
        }
    }
    return lines;
}

// The `level` record gives what the summary says of each level, from the same numbers, and what the trace showed
// between its start and its end: the gems of the wallet and the full-screen ads.
TEST(PlayFlow, EachLevelsRecordAgreesWithTheSummaryAndWithTheTraceOfItsSpan) {
    const PlayResult run =
        Play({"--autopilot", "--fast", "--levels", "3", "--clock", kClock, "--liveops-url", "http://127.0.0.1:9/"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<SummaryLine> summary = SummaryLines(run.out);
    std::vector<eng::Json> levels;
    for (const auto& r : run.records)
        if (r["kind"] == "level") levels.push_back(r);
    // Both lists are indexed together below, so their sizes are settled first.
    ASSERT_EQ(summary.size(), 3u) << run.out;
    ASSERT_EQ(levels.size(), summary.size()) << run.out;

    size_t withAds = 0;
    double previousEnd = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const eng::Json& level = levels[i];
        const SummaryLine& line = summary[i];
        EXPECT_EQ(level["number"], line.number) << level.dump();
        EXPECT_EQ(level["hero"], line.hero) << level.dump();
        EXPECT_EQ(level["result"], line.result) << level.dump();
        EXPECT_EQ(level["gems"], line.gems) << level.dump();
        // An empty reason is asked of all three levels, so the test counts on the autopilot
        // winning each of them.
        EXPECT_EQ(level["reason"], "") << "a won level has no loss reason: " << level.dump();
        // The first levels play the catalogue in order.
        EXPECT_EQ(level["index"], line.number - 1) << level.dump();

        const double start = level["start"], end = level["end"];
        // Spans may touch but not overlap, or one wallet change could be counted for two levels.
        EXPECT_GE(start, previousEnd) << level.dump();
        EXPECT_LT(start, end) << level.dump();
        EXPECT_EQ(level["time"], end) << "written when the level hands back: " << level.dump();
        previousEnd = end;

        int walletGems = 0;
        // Starts as an empty array, so a level without ads has to record an empty list.
        eng::Json shown = eng::Json::array();
        for (const auto& r : run.records) {
            const double t = r["time"];
            // Both ends are included, because gems granted in the very frame of the level's end
            // belong to it.
            if (t < start || t > end) continue;
            if (r["kind"] == "wallet" && r["currency"] == "gems") walletGems += r["change"].get<int>();
            // Banners are not full-screen, so they stay out. The arrays are compared in order: the
            // record must list the ads as they were shown.
            if (r["kind"] == "ad" && r["op"] == "show" && r["format"] != "banner")
                shown.push_back({{"format", r["format"]}, {"placement", r["placement"]}});
        }
        EXPECT_EQ(level["gems"], walletGems) << level.dump();
        EXPECT_EQ(level["ads"], shown) << level.dump();
        withAds += !shown.empty();
    }
    // Online the simulated vendors fill: the check above saw ads.
    EXPECT_GT(withAds, 0u);
}

// `--trace -`: standard output carries the records and nothing else, whole lines each; the console's lines go to
// standard error.
TEST(PlayFlow, TheTraceOnStandardOutputLeavesTheConsolesLinesToStandardError) {
    eng::testing::TempDir dir;
    // Parsed here and not through Play, which would add a trace file of its own.
    const CommandLine cl = ParseCommandLine({"play", "--autopilot", "--offline", "--fast", "--levels", "1", "--clock",
                                             kClock, "--save-dir", dir.path().string(), "--trace", "-"});
    ASSERT_TRUE(cl.play.has_value()) << cl.err;
    std::ostringstream out, err;
    PlayEnvironment env;
    env.out = &out;
    env.err = &err;
    FakeWall wall;
    env.clock = wall.Clock();
    ASSERT_EQ(RunPlay(*cl.play, env), 0) << err.str();
    // The dash must be taken as standard output and not as the name of a file in the working
    // folder.
    EXPECT_FALSE(std::filesystem::exists("-")) << "no file named -";

    std::istringstream lines(out.str());
    size_t records = 0, levels = 0;
    for (std::string line; std::getline(lines, line);) {
        std::string error;
        const auto parsed = eng::ParseJson(line, &error);
        // One console line among the records would fail to parse and stop the test here.
        ASSERT_TRUE(parsed.has_value()) << line << ": " << error;
        ++records;
        levels += (*parsed)["kind"] == "level";
    }
    // An empty output would pass the loop above, so the number of records is checked too.
    EXPECT_GT(records, 100u);
    EXPECT_EQ(levels, 1u);
    // Seed 0 is what a run without --seed reports, and the save continues at level 2 because level
    // 1 was won.
    for (const char* console : {"quorl-runner " QUORL_VERSION ": seed 0", "\nlevel 1 won\n",
                                "\nlevels done: ", "\n  level 1: ", " continues at level 2\n"})
        EXPECT_NE(err.str().find(console), std::string::npos) << console << " in " << err.str();
}

}  // namespace
}  // namespace app
