/*
 * Sets up a repeatable engine world for tests, with a fixed seed and clock start, and reads back
 * what happened in it. The constructor turns trace capture on; the query helpers then filter the
 * log and the trace by exact match, oldest state untouched. Dragging drives input and frames
 * together.
 */
#include "eng/testing/TestWorld.h"

#include <atomic>
#include <random>

namespace eng::testing {

WorldSettings TestSettings() {
    WorldSettings s;
    s.seed = 1;
    s.clockStart = DateTime::FromParts(2026, 6, 15, 12, 0, 0);
    s.internetReachable = false;
    s.dataDir = QUORL_TEST_DATA_DIR;
    s.version = kTestVersion;
    s.animatorHistory = true;
    s.recordHistory = true;
    return s;
}

World::World(WorldSettings settings) : eng::World(std::move(settings)) { Trace().SetCapture(true); }

int World::CountLogs(LogLevel level, std::string_view message) const {
    int n = 0;
    for (const auto& e : const_cast<World*>(this)->Log().Entries())
        if (e.level == level && e.message == message) ++n;
    return n;
}

std::vector<std::string> World::Phases(std::string_view machine) const {
    std::vector<std::string> out;
    // A record without the machine field reads as an empty name, so it matches only an empty
    // query.
    for (const auto& r : const_cast<World*>(this)->Trace().OfKind("phase"))
        if (r.value("machine", std::string()) == machine) out.push_back(r.value("phase", std::string()));
    return out;
}

std::vector<std::string> World::Texts(std::string_view object) const {
    std::vector<std::string> out;
    for (const auto& r : const_cast<World*>(this)->Trace().OfKind("text"))
        if (r.value("object", std::string()) == object) out.push_back(r.value("text", std::string()));
    return out;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The counter separates folders within one process, the random number those of test programs
    // running side by side.
    path_ = std::filesystem::temp_directory_path() /
            ("quorl-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::filesystem::remove_all(path_, ec);
}

void World::DragWorldPoint(const Camera& camera, Vector3 from, Vector3 to, int moves, float dt, int fingerId) {
    // Projects at each call, so a camera that moves between frames is followed.
    const auto screen = [&camera](Vector3 world) {
        const Vector3 p = camera.WorldToScreenPoint(world);
        return Vector2{p.x, p.y};
    };
    Input().TouchDown(fingerId, screen(from));
    StepFrame(dt);
    // Starts at 1 because the touch down already covered `from`: 5 moves give t = 0.2 to 1.0 and 7
    // frames in all. With 0 moves the division is never reached.
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        Input().TouchMove(fingerId, screen(Vector3::Lerp(from, to, t)));
        StepFrame(dt);
    }
    Input().TouchUp(fingerId);
    StepFrame(dt);
}

}  // namespace eng::testing
