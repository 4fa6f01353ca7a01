/*
 * Drives a test's world by whole frames and reads back what it logged and traced. The constructor
 * registers the game's scenes, so Start can load one by build index and step the frame that starts
 * it; Run and RunUntil then move time on. The queries scan the world's log or trace afresh at each
 * call.
 */
#include "support/GameWorld.h"

#include <algorithm>
#include <cmath>

#include "scenes/GameScenes.h"
#include "sdk/variables/Config.h"

namespace support {

GameWorld::GameWorld(eng::WorldSettings settings) : eng::testing::World(std::move(settings)) {
    scenes::RegisterGameScenes(*this);
    // Test worlds are offline, and the force-internet popup holds an offline game from the second level on;
    // the tests of the popup switch it back on.
    Orbane::Config::PexoDatabase().Booleans.AddOrSet("FORCEINTERNET_ENABLED", false);
}

eng::Scene* GameWorld::Start(int buildIndex, float dt) {
    eng::Scene* scene = LoadSceneNow(buildIndex);
    StepFrame(dt);
    return scene;
}

// Rounding keeps a float quotient just below a whole number from losing a frame: one second at
// 1/60 gives 60.
void GameWorld::Run(float seconds, float dt) { StepFrames(static_cast<int>(std::lround(seconds / dt)), dt); }

bool GameWorld::RunUntil(const std::function<bool()>& done, float maxSeconds, float dt) {
    // The frame comes before the check, so a condition that already holds still costs one frame,
    // and a limit of zero returns false without asking.
    for (float t = 0; t < maxSeconds; t += dt) {
        StepFrame(dt);
        if (done()) return true;
    }
    return false;
}

bool GameWorld::LoggedErrorContaining(std::initializer_list<std::string_view> fragments) const {
    for (const eng::LogEntry& entry : const_cast<GameWorld*>(this)->Log().Entries()) {
        if (entry.level != eng::LogLevel::Error) continue;
        // An empty list of fragments matches the first error found.
        if (std::all_of(fragments.begin(), fragments.end(),
                        [&](std::string_view f) { return entry.message.find(f) != std::string::npos; }))
            return true;
    }
    return false;
}

std::vector<std::string> GameWorld::MissingCollaborators() const {
    std::vector<std::string> missing;
    for (const eng::LogEntry& entry : const_cast<GameWorld*>(this)->Log().Entries())
        if (entry.level == eng::LogLevel::Warning && entry.message.starts_with("Could not find ["))
            missing.emplace_back(entry.message);
    return missing;
}

std::vector<std::string> GameWorld::AdRequests() const {
    std::vector<std::string> out;
    for (const auto& r : const_cast<GameWorld*>(this)->Trace().OfKind("ad"))
        if (r.value("op", std::string()) == "ask") out.push_back(r.value("placement", std::string()));
    return out;
}

}  // namespace support
