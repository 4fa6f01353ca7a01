#include "app/PlayRunner.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ads/layer/AdsInstaller.h"
#include "app/Autopilot.h"
#include "app/ConsoleReport.h"
#include "app/FolderChecks.h"
#include "app/LevelWatch.h"
#include "app/PopupWatch.h"
#include "app/TraceWriter.h"
#include "eng/Engine.h"
#include "eng/net/HttpClient.h"
#include "meta/runtime/MetaServicesRuntime.h"
#include "scenes/GameScenes.h"
#include "sdk/core/LiveOpsSettings.h"
#include "sdk/core/LoggerFactory.h"
#include "sdk/core/QuorlSdkRuntime.h"

namespace app {

namespace {

std::string EchoLine(const eng::LogEntry& e) {
    std::string line = "[" + std::string(eng::LogLevelName(e.level)) + "]";
    if (!e.category.empty()) line.append(" ").append(e.category);
    return line.append(" ").append(e.message);
}

std::string Describe(const PlayOptions& o) {
    std::string s = std::string("quorl-runner ") + QUORL_VERSION + ": seed " + std::to_string(o.seed) + ", " +
                    std::to_string(o.fps) + " fps, " + (o.fast ? "fast" : "paced") + ", " +
                    (o.offline ? "offline" : "online") + (o.autopilot ? ", autopilot" : "");
    return s + "; data from " + o.dataDir.string() + "; saves in " + o.saveDir.string();
}

}  // namespace

int RunPlay(const PlayOptions& options, const PlayEnvironment& env) {
    std::ostream& err = *env.err;
    // Records to standard output leave it to them alone: the console's lines go to standard error.
    const bool traceToOut = options.trace && *options.trace == kTraceToStandardOutput;
    std::ostream& out = traceToOut ? err : *env.out;

    // Before the first frame: a folder that cannot serve would otherwise cost the whole run.
    std::optional<std::string> problem = CheckDataDir(options.dataDir);
    if (!problem) problem = PrepareSaveDir(options.saveDir);
    if (problem) {
        err << "quorl-runner: " << *problem << '\n';
        return kExitBadArguments;
    }
    TraceWriter trace;
    if (traceToOut) {
        trace.Open(*env.out, "the trace on standard output");
    } else if (options.trace) {
        std::string error;
        if (!trace.Open(*options.trace, error)) {
            err << "quorl-runner: " << error << '\n';
            return kExitBadArguments;
        }
    }

    out << Describe(options) << '\n' << std::flush;
    ConsoleReport report(out, err, env.terminal, options.seconds, options.levels);
    LevelWatch levels(report, env.stuckLevelSeconds.value_or(LevelWatch::kStuckLevelSeconds));
    PopupWatch popups(env.heldPopupSeconds.value_or(PopupWatch::kHeldSeconds));
    ConsoleReport::RunEnd end;
    end.saveDir = options.saveDir;
    std::string& stopReason = end.stopReason;
    bool stuck = false;
    const auto wallStart = env.clock.now();
    {
        eng::WorldSettings settings;
        settings.saveDir = options.saveDir;
        settings.dataDir = options.dataDir;
        settings.version = QUORL_VERSION;
        settings.seed = options.seed;
        settings.clockStart = options.clock;
        settings.internetReachable = !options.offline;
        settings.heapReserve = kHeapReserve;
        eng::World world(settings);
        world.Service<sdk::LiveOpsSettings>().url = options.liveOpsUrl;
        if (trace.isOpen())
            world.Trace().AddSink([&trace, &levels](const eng::TraceRecorder::Record& r) {
                trace.Write(r);
                levels.Observe(r);
            });
        world.Log().Written.Add([&report](const eng::LogEntry& e) {
            if (e.level >= eng::LogLevel::Warning) report.LogLine(EchoLine(e));
        });
        // What the world logged while it was made (an unreadable preferences store) is shown and traced too.
        world.Log().ReplayWritten();

        scenes::RegisterGameScenes(world);
        // The SDK starts on its own once the first scene has loaded.
        sdk::QuorlSdkRuntime::Install(world);
        ads::InstallAds(world);
        // The meta runtime starts on its own right after the first scene, beside the SDK.
        meta::MetaServicesRuntime::Install(world);
        world.LoadSceneNow(0);

        const float dt = 1.0f / static_cast<float>(options.fps);
        std::optional<Autopilot> autopilot;
        if (options.autopilot) autopilot.emplace(options.seed);
        FramePacer pacer(dt, env.clock);
        pacer.Start();
        while (true) {
            world.StepFrame(dt);
            // Every frame lasts its 1/F s, the last one too.
            if (!options.fast)
                pacer.WaitForFrameEnd();
            else
                // The virtual clock would run an attempt's time-out out before a real answer could come back; a
                // transfer is given its real time instead, and its result comes in the next frame.
                eng::HttpClient::WaitForInFlightRequests();
            // No frame runs on past a save the writer still holds (the virtual clock neither): the save is on disk,
            // and traced, between the frame that made it and the next, in paced and fast runs alike. The SDK's
            // files are waited for too, so a failed write's report lands at the next frame's start whatever the
            // disk's speed.
            world.Prefs().WaitForSaves();
            world.Writer().WaitFor("");
            levels.Follow(world);
            popups.Follow(world);
            const double now = world.Time().unscaledTime;
            if (world.QuitRequested()) {
                stopReason = "the game quit";
            } else if (env.interrupted && env.interrupted->load()) {
                stopReason = "interrupted";
            } else if (options.seconds && now >= *options.seconds - 1e-9) {
                stopReason = "time is up";
            } else if (options.levels && levels.Done(world, *options.levels)) {
                stopReason = "levels done";
            } else if (auto popup = popups.Held(world)) {
                // Before the level's own limit: the popup is why nothing moves.
                report.PopupHeld(popup->popup, popup->seconds, popup->remoteSwitch);
                stopReason = "held by a popup";
                stuck = true;
            } else if (auto level = levels.Stuck(world)) {
                // Waiting for what never comes would otherwise run for ever in silence.
                report.LevelStuck(level->levelNumber, level->seconds, level->gamePhase, level->playerPhase);
                stopReason = "level " + std::to_string(level->levelNumber) + " stuck";
                stuck = true;
            }
            if (!stopReason.empty()) break;
            if (autopilot) autopilot->Step(world);
            report.Progress(now, levels.finished(), env.clock.now());
        }

        // A level still on its end screens is counted as it stands, in the summary and the trace alike.
        levels.Close(world);
        world.Quit();
        // The SDK's last lines reach the log (and the trace) before the world goes.
        sdk::LoggerFactory::Flush();
        // The platform writes the preferences store when an application quits.
        if (world.Prefs().Dirty()) end.saved = eng::Prefs::Save();
        // The run reports its save only once it is on disk; a write that failed there left the store unsaved.
        world.Writer().Flush();
        if (world.Prefs().Dirty()) end.saved = false;
        end.gameSeconds = world.Time().unscaledTime;
        end.frames = world.Time().frameCount;
        end.levels = levels.Levels();
        // The quit saved the level the game stands at: a next run over this save starts there.
        end.nextLevel = levels.CurrentLevelNumber();
    }

    end.wallSeconds = std::chrono::duration<double>(env.clock.now() - wallStart).count();
    report.Summary(end);
    std::string error;
    if (!trace.Close(error)) {
        err << "quorl-runner: " << error << '\n';
        return kExitFailure;
    }
    if (stuck) return kExitLevelStuck;
    return end.saved ? kExitOk : kExitFailure;
}

}  // namespace app
