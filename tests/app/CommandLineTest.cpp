/*
 * Checks how an argument list and an environment turn into either play options or an exit with a
 * text. ParseCommandLine reads the environment through a lookup function, so the tests hand it a
 * map and do not depend on the machine's variables. The result has two shapes: play is set on
 * success; otherwise it is empty, and exitCode comes with out for help and version or with err for
 * a mistake. Most tests are tables of arguments and a fragment of the expected text.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/CommandLine.h"

namespace app {
namespace {

EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    // The lambda owns the map, so the lookup stays valid after FakeEnv returns. A missing name
    // gives nullopt, while a variable set to nothing gives an empty string; the save folder cases
    // below use both.
    return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// XDG_DATA_HOME is left out on purpose of the default save folder: with this environment it is
// derived from HOME.
const EnvLookup kHome = FakeEnv({{"HOME", "/home/player"}});

TEST(CommandLine, DefaultsWhenOnlyPlayIsGiven) {
    // The list starts at the command; the program's own name is not part of it.
    const CommandLine cl = ParseCommandLine({"play"}, kHome);
    ASSERT_TRUE(cl.play.has_value()) << cl.err;
    const PlayOptions& o = *cl.play;
    EXPECT_FALSE(o.autopilot);
    EXPECT_FALSE(o.fast);
    EXPECT_FALSE(o.offline);
    EXPECT_FALSE(o.seconds.has_value());
    EXPECT_FALSE(o.levels.has_value());
    EXPECT_EQ(o.fps, 60);
    EXPECT_EQ(o.seed, 0);
    EXPECT_EQ(o.saveDir, "/home/player/.local/share/quorl-runner");
    EXPECT_EQ(o.dataDir, QUORL_SOURCE_DATA_DIR);
    EXPECT_FALSE(o.trace.has_value());
    EXPECT_FALSE(o.clock.has_value());
    EXPECT_TRUE(o.liveOpsUrl.empty());
}

TEST(CommandLine, ReadsEveryFlag) {
    // The values differ from the defaults, so a flag that is accepted but not stored shows up: 30
    // against 60 for fps, -7 against 0 for the seed. The -7 also shows that a value may start with
    // a dash without being taken for a flag.
    const CommandLine cl = ParseCommandLine({"play",
                                             "--autopilot",
                                             "--fast",
                                             "--seconds",
                                             "2.5",
                                             "--levels",
                                             "3",
                                             "--fps",
                                             "30",
                                             "--seed",
                                             "-7",
                                             "--save-dir",
                                             "/tmp/save",
                                             "--data-dir",
                                             "/tmp/data",
                                             "--trace",
                                             "t.jsonl",
                                             "--offline",
                                             "--liveops-url",
                                             "http://127.0.0.1:8080/v1",
                                             "--clock",
                                             "2026-01-02T03:04:05"},
                                            kHome);
    ASSERT_TRUE(cl.play.has_value()) << cl.err;
    const PlayOptions& o = *cl.play;
    EXPECT_TRUE(o.autopilot);
    EXPECT_TRUE(o.fast);
    EXPECT_TRUE(o.offline);
    // Comparing the optional itself means that an unset value fails the check instead of being
    // dereferenced.
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.levels, 3);
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.saveDir, "/tmp/save");
    EXPECT_EQ(o.dataDir, "/tmp/data");
    EXPECT_EQ(o.trace, std::filesystem::path("t.jsonl"));
    EXPECT_EQ(o.liveOpsUrl, "http://127.0.0.1:8080/v1");
    EXPECT_EQ(o.clock, eng::DateTime::FromParts(2026, 1, 2, 3, 4, 5));
}

TEST(CommandLine, BadArgumentsExitWithCodeTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* errorFragment;
    };
    const Case cases[] = {
        {{}, "a command is required: play"},
        {{"run"}, "unknown command \"run\""},
        {{"--fast"}, "a command is required: play"},
        {{"play", "--bogus"}, "--bogus"},
        {{"play", "--fps", "0"}, "--fps"},
        {{"play", "--fps", "1001"}, "--fps"},
        {{"play", "--fps", "sixty"}, "--fps"},
        {{"play", "--seconds", "0"}, "--seconds"},
        {{"play", "--seconds", "-3"}, "--seconds"},
        {{"play", "--seconds", "nan"}, "--seconds"},
        {{"play", "--seconds", "inf"}, "--seconds"},
        {{"play", "--levels", "0"}, "--levels"},
        {{"play", "--seed", "4294967296"}, "--seed"},
        {{"play", "--seed", "2147483648"}, "--seed must be a whole number from -2147483648 to 2147483647"},
        {{"play", "--seed", "-2147483649"}, "from -2147483648 to 2147483647"},
        {{"play", "--seed", "7x"}, "from -2147483648 to 2147483647"},
        {{"--bogus", "play"}, "unknown flag \"--bogus\" before the command"},
        {{"--bogus=1"}, "unknown flag \"--bogus\""},
        {{"play", "--bogus=1"}, "unknown flag \"--bogus\""},
        {{"play", "extra"}, "unexpected argument \"extra\""},
        {{"--autopilot", "play"}, "--autopilot is a flag of play, and it comes after the command: quorl-runner play"},
        {{"--fast"}, "quorl-runner play --fast"},
        {{"play", "--clock", "yesterday"}, "--clock"},
        {{"play", "--clock", "2026-02-30T10:00"}, "--clock"},
        {{"play", "--trace", ""}, "--trace"},
        {{"play", "--save-dir", ""}, "--save-dir"},
        {{"play", "--liveops-url", "http://live.example.com/v1"}, "loopback"},
        {{"play", "--liveops-url", "http://127.0.0.1@evil.example/"}, "user info"},
        {{"play", "--liveops-url", ""}, "--liveops-url"},
    };
    for (const Case& c : cases) {
        const CommandLine cl = ParseCommandLine(c.args, kHome);
        // The rows have no names, so the arguments are joined to tell in a failure message which
        // one it was.
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        EXPECT_FALSE(cl.play.has_value()) << shown;
        EXPECT_EQ(cl.exitCode, 2) << shown;
        EXPECT_NE(cl.err.find(c.errorFragment), std::string::npos) << shown << "-> " << cl.err;
    }
}

TEST(CommandLine, HelpAndVersionPrintAndExitZero) {
    struct Case {
        std::vector<std::string> args;
        const char* outFragment;
    };
    // Both flags work with and without a command. QUORL_VERSION has to be a string literal, since
    // it is joined to the text before it at compile time.
    const Case cases[] = {
        {{"--version"}, "quorl-runner " QUORL_VERSION},
        {{"play", "--version"}, "quorl-runner " QUORL_VERSION},
        {{"--help"}, "play"},
        {{"play", "--help"}, "--liveops-url"},
    };
    for (const Case& c : cases) {
        const CommandLine cl = ParseCommandLine(c.args, kHome);
        EXPECT_FALSE(cl.play.has_value()) << c.args.back();
        EXPECT_EQ(cl.exitCode, 0) << c.args.back();
        EXPECT_NE(cl.out.find(c.outFragment), std::string::npos) << c.args.back() << "-> " << cl.out;
        // Requested text goes to out alone; err stays empty so that a caller can tell it from a
        // mistake.
        EXPECT_TRUE(cl.err.empty()) << cl.err;
    }
}

// Both help texts end with how to run it and what its exit codes mean.
TEST(CommandLine, HelpShowsTwoExamplesAndTheExitCodes) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"play", "--help"}}) {
        const std::string out = ParseCommandLine(args, kHome).out;
        const size_t examples = out.find("Examples:\n");
        ASSERT_NE(examples, std::string::npos) << out;
        size_t commands = 0;
        // The search starts at the heading, so usage lines above it are not counted. Each match
        // begins with a line break, and for the first example that is the one ending "Examples:".
        // Moving on by one character is enough to get past a match.
        for (size_t at = out.find("\n  quorl-runner play ", examples); at != std::string::npos;
             at = out.find("\n  quorl-runner play ", at + 1))
            ++commands;
        EXPECT_EQ(commands, 2u) << out;
        EXPECT_NE(out.find("--trace - | jq"), std::string::npos) << out;
        const size_t codes = out.find("Exit codes:\n");
        ASSERT_NE(codes, std::string::npos) << out;
        // Searched from the heading on, so that a digit elsewhere in the help cannot satisfy it.
        // The line break and the spaces pin each code to the start of its own line.
        for (const char* code : {"\n  0  ", "\n  1  ", "\n  2  ", "\n  3  "})
            EXPECT_NE(out.find(code, codes), std::string::npos) << code << " in " << out;
    }
}

TEST(CommandLine, SaveDirFollowsXdgDataHomeThenHome) {
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<std::filesystem::path> expected;
    };
    // XDG_DATA_HOME counts only when it is an absolute path; a relative or empty one falls back to
    // HOME. An empty HOME is treated like a missing one, and then there is no default at all.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/quorl-runner"},
        {{{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/p"}}, "/home/p/.local/share/quorl-runner"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/quorl-runner"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/quorl-runner"},
        {{{"HOME", ""}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DefaultSaveDir(FakeEnv(c.env)), c.expected);

    // Without a default folder the command fails and names the flag that helps. Once --save-dir is
    // given, the same empty environment is no obstacle.
    const CommandLine homeless = ParseCommandLine({"play"}, FakeEnv({}));
    EXPECT_EQ(homeless.exitCode, 2);
    EXPECT_NE(homeless.err.find("--save-dir"), std::string::npos) << homeless.err;
    const CommandLine given = ParseCommandLine({"play", "--save-dir", "/s"}, FakeEnv({}));
    ASSERT_TRUE(given.play.has_value()) << given.err;
    EXPECT_EQ(given.play->saveDir, "/s");
}

}  // namespace
}  // namespace app
