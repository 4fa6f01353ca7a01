#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "eng/Engine.h"
#include "eng/net/HttpClient.h"
#include "eng/testing/TestWorld.h"
#include "sdk/support/LiveOpsServer.h"
#include "sdk/variants/VerdexResponseCache.h"

namespace sdktest {

/// Frames of 1/64 s: the SDK's waits (3.25 s, 4.5 s, 5 s) fall exactly on frame boundaries.
constexpr float kFrame = 1.0f / 64.0f;

/// A test world that is online (the SDK's requests then go out), saving into `saveDir` when given and reading
/// `dataDir` when given.
inline eng::WorldSettings OnlineSettings(const std::filesystem::path& saveDir = {},
                                         const std::filesystem::path& dataDir = {}) {
    eng::WorldSettings s = eng::testing::TestSettings();
    s.internetReachable = true;
    s.saveDir = saveDir;
    if (!dataDir.empty()) s.dataDir = dataDir;
    return s;
}

/// Runs frames of no time until every HTTP request in flight has its answer on the main thread, or has reached
/// the server and is held there on purpose: real I/O finishes while virtual time stands still.
inline void Settle(eng::World& world, const LiveOpsServer* server = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const bool quiet = server ? server->AllSentArrived() && eng::HttpClient::PendingRequests() <= server->Held()
                                  : eng::HttpClient::PendingRequests() == 0;
        if (quiet && Verdex::VerdexResponseCache::PendingWrites() == 0 && world.MainQueue().Pending() == 0) return;
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "HTTP requests did not settle";
            return;
        }
        world.StepFrame(0);
        std::this_thread::yield();
    }
}

/// Advances virtual time frame by frame, letting real requests settle before each frame.
inline void Advance(eng::World& world, double seconds, const LiveOpsServer* server = nullptr) {
    const double end = world.Time().realtime + seconds - 1e-9;
    while (world.Time().realtime < end) {
        Settle(world, server);
        world.StepFrame(kFrame);
    }
    Settle(world, server);
}

/// Steps until `done()` holds or `limit` virtual seconds have passed; true when it held.
template <class Pred>
bool AdvanceUntil(eng::World& world, Pred done, double limit, const LiveOpsServer* server = nullptr) {
    const double end = world.Time().realtime + limit;
    Settle(world, server);
    while (!done()) {
        if (world.Time().realtime >= end) return false;
        world.StepFrame(kFrame);
        Settle(world, server);
    }
    return true;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Log entries at `level` whose message starts with `prefix`.
inline int CountLogsStartingWith(eng::World& world, eng::LogLevel level, const std::string& prefix) {
    int n = 0;
    for (const auto& e : world.Log().Entries())
        if (e.level == level && e.message.rfind(prefix, 0) == 0) ++n;
    return n;
}

}  // namespace sdktest
