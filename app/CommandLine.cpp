/*
 * Turns the program's arguments into one CommandLine value: either play options ready to run, or
 * finished text for the caller to print. ParseCommandLine first catches flags written before the
 * command, then lets CLI11 parse, then checks the values one after another. The first problem
 * found ends the work through Refuse, so at most one is reported. Environment variables for the
 * default save folder come through the EnvLookup passed in, which lets a caller substitute its
 * own.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "app/FolderChecks.h"
#include "app/LiveOpsUrl.h"

namespace app {

namespace {

// Inclusive: --fps 1000 passes and 1001 is refused. The refusal text is built from this constant,
// so the two stay in step.
constexpr int kMaxFps = 1000;

// The end of both help texts.
constexpr const char* kHelpFooter = R"(Examples:
  quorl-runner play --autopilot --fast --levels 3
      plays three levels as fast as the machine allows, then prints a summary
  quorl-runner play --autopilot --fast --levels 2 --trace - | jq -c 'select(.kind=="level")'
      sends the trace to standard output (the console's lines go to standard error)

Exit codes:
  0  the run ended as asked (time, levels, the game quit, Ctrl-C); also --help and --version
  1  the save or the trace file could not be written
  2  bad arguments, or a save folder, data folder or trace file that cannot be used
  3  a level was stuck, or a popup held the game with no way out (offline, the force-internet popup)
     for 10 minutes)";

// Only builds the result; the caller has to return it for parsing to stop. The message is passed
// without program name or line end, since both are added here, and play is left unset.
CommandLine Refuse(const std::string& message) {
    CommandLine result;
    result.exitCode = kExitBadArguments;
    result.err = "quorl-runner: " + message + "\nRun 'quorl-runner play --help' for the options.\n";
    return result;
}

}  // namespace

// A variable that is set but empty comes back as an empty string, not nullopt, so callers test for
// both. The value is copied because getenv's pointer may not survive a later change to the
// environment.
EnvLookup ProcessEnv() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

// Picks a path and creates nothing. XDG_DATA_HOME=/data gives /data/quorl-runner; with
// XDG_DATA_HOME=data and HOME=/home/u the result is /home/u/.local/share/quorl-runner.
std::optional<std::filesystem::path> DefaultSaveDir(const EnvLookup& env) {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto xdg = env("XDG_DATA_HOME"); xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "quorl-runner";
    if (auto home = env("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".local" / "share" / "quorl-runner";
    return std::nullopt;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, const EnvLookup& env) {
    CLI::App cli{"Quorl Runner, headless: runs the game and prints what a player would see.", "quorl-runner"};
    cli.set_version_flag("--version", std::string("quorl-runner ") + QUORL_VERSION);
    cli.require_subcommand(1);
    cli.footer(kHelpFooter);
    CLI::App* play = cli.add_subcommand("play", "Run the game from the splash screen.");
    // Lets options that play doesn't know reach the parent, so --version also works after the
    // command.
    play->fallthrough();
    play->footer(kHelpFooter);

    // CLI11 keeps references to these locals and writes to them during parse, so they must be
    // declared before it and outlive it. Values that need a check or conversion land in plain
    // locals first and are copied into options once they pass.
    PlayOptions options;
    double seconds = 0;
    int levels = 0;
    std::string saveDir, dataDir, trace, clock;
    play->add_flag("--autopilot", options.autopilot, "Play as a person would: tap what the game waits for");
    play->add_flag("--fast", options.fast, "Run as fast as possible on a virtual clock (same frames, same trace)");
    CLI::Option* secondsOption =
        play->add_option("--seconds", seconds, "Stop after S seconds of game time")->option_text("S");
    CLI::Option* levelsOption = play->add_option("--levels", levels, "Stop after N finished levels")->option_text("N");
    play->add_option("--fps", options.fps, "Frames per second; every frame lasts exactly 1/F s")
        ->option_text("F (default 60)");
    std::string seed;
    CLI::Option* seedOption =
        play->add_option("--seed", seed, "Seed of the random generator")->option_text("N (default 0)");
    CLI::Option* saveDirOption =
        play->add_option("--save-dir", saveDir, "Preferences store and saved files")
            ->option_text("DIR (default $XDG_DATA_HOME/quorl-runner or ~/.local/share/quorl-runner)");
    CLI::Option* dataDirOption =
        play->add_option("--data-dir", dataDir, "Read-only game data")
            ->option_text("DIR (default ../share/quorl-runner beside an installed program, else the source data/)");
    CLI::Option* traceOption =
        play->add_option("--trace", trace, "Write every trace record as one JSON object per line")->option_text("FILE");
    play->add_flag("--offline", options.offline,
                   "The internet is not reachable (from the second level on the force-internet popup holds the "
                   "game, unless the remote value FORCEINTERNET_ENABLED is false)");
    CLI::Option* urlOption =
        play->add_option("--liveops-url", options.liveOpsUrl, "Live-ops endpoint: https, or http on a loopback address")
            ->option_text("URL");
    CLI::Option* clockOption =
        play->add_option("--clock", clock, "Local date and time the wall clock starts from (ISO 8601)")
            ->option_text("TIME (default now)");

    // A flag before the command: named, and when it is one of the command's, told where it goes.
    const bool commandGiven = std::any_of(args.begin(), args.end(), [](const auto& a) { return !a.starts_with('-'); });
    // Stops at the first word that is not a flag. For "--fast play" the answer is that --fast is a
    // flag of play and comes after the command, which is more use than a plain parse error.
    for (const std::string& a : args) {
        if (!a.starts_with('-')) break;
        if (a == "-h" || a == "--help" || a == "--version") continue;
        // Cuts "--fps=30" to "--fps"; without an equals sign find gives npos and the whole word is
        // kept.
        const std::string name = a.substr(0, a.find('='));
        const std::string where = "it comes after the command: quorl-runner play " + name;
        if (!play->get_option_no_throw(name)) return Refuse("unknown flag \"" + name + "\" before the command");
        return Refuse(commandGiven ? name + " is a flag of play, and " + where
                                   : "a command is required: play; " + name + " is one of its flags, and " + where);
    }

    // CLI11 skips the first element as the program name, and args doesn't contain one. The
    // pointers borrow from args, which must stay unchanged until parse returns.
    std::vector<const char*> argv{"quorl-runner"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    try {
        cli.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::Success& e) {
        // Help and version requests arrive as exceptions too. CLI::Success derives from
        // ParseError, so it has to be caught first or they would be refused as bad arguments.
        CommandLine result;
        std::ostringstream out, err;
        cli.exit(e, out, err);
        result.out = out.str();
        return result;
    } catch (const CLI::ParseError& e) {
        // Tested before the leftover words, so "run" alone is called an unknown command, not an
        // unexpected argument.
        if (cli.get_subcommands().empty()) {
            if (!args.empty() && !args[0].starts_with('-'))
                return Refuse("unknown command \"" + args[0] + "\"; the command is play");
            return Refuse("a command is required: play");
        }
        if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
            // With fallthrough, leftovers may be held by play or by its parent, so both are asked.
            // Just the first is named.
            std::vector<std::string> extra = play->remaining();
            if (extra.empty()) extra = cli.remaining();
            if (!extra.empty() && extra[0].starts_with('-'))
                return Refuse("unknown flag \"" + extra[0].substr(0, extra[0].find('=')) + "\"");
            if (!extra.empty()) return Refuse("unexpected argument \"" + extra[0] + "\"");
        }
        return Refuse(e.what());
    }

    // An option tests true when it was given, which tells "--seconds 0", an error, from no limit
    // at all.
    if (*secondsOption) {
        // NaN compares false with everything, so the test against zero would let it through
        // without isfinite.
        if (!std::isfinite(seconds) || seconds <= 0) return Refuse("--seconds must be a positive number of seconds");
        options.seconds = seconds;
    }
    if (*levelsOption) {
        if (levels < 1) return Refuse("--levels must be at least 1");
        options.levels = levels;
    }
    if (*seedOption) {
        // Said as a range rather than as a number that "could not convert".
        int64_t value = 0;
        // The whole text must be consumed, so "12x" and an empty seed are refused. Reading into 64
        // bits lets 3000000000 parse and then fail the range test; a number too big even for that
        // sets ec.
        const auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (ec != std::errc() || end != seed.data() + seed.size() || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max())
            return Refuse("--seed must be a whole number from " + std::to_string(std::numeric_limits<int32_t>::min()) +
                          " to " + std::to_string(std::numeric_limits<int32_t>::max()));
        // Lossless, as the range was checked just above.
        options.seed = static_cast<int32_t>(value);
    }
    if (options.fps < 1 || options.fps > kMaxFps)
        return Refuse("--fps must be between 1 and " + std::to_string(kMaxFps));
    if (*clockOption) {
        options.clock = eng::DateTime::ParseIso(clock);
        if (!options.clock)
            return Refuse("--clock \"" + clock + "\" is not a local date and time like 2026-06-15T12:00:00");
    }
    if (*traceOption) {
        if (trace.empty()) return Refuse("--trace needs a file name");
        options.trace = trace;
    }
    if (*dataDirOption) {
        if (dataDir.empty()) return Refuse("--data-dir needs a folder");
        options.dataDir = dataDir;
    } else {
        options.dataDir = DefaultDataDir(RunningExecutable());
    }
    // The environment is consulted only without --save-dir, so a run with neither variable set
    // still works when the folder is named.
    if (*saveDirOption) {
        if (saveDir.empty()) return Refuse("--save-dir needs a folder");
        options.saveDir = saveDir;
    } else if (auto fallback = DefaultSaveDir(env)) {
        options.saveDir = *fallback;
    } else {
        return Refuse("no save folder: neither XDG_DATA_HOME nor HOME is set; pass --save-dir");
    }
    if (*urlOption) {
        std::string error;
        // The error text continues the sentence that the flag's name begins.
        if (!CheckLiveOpsUrl(options.liveOpsUrl, error)) return Refuse("--liveops-url " + error);
    }

    // Reached once every check has passed, so play is set only for options that can be used as
    // they are.
    CommandLine result;
    result.play = std::move(options);
    return result;
}

}  // namespace app
