#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "eng/Engine.h"
#include "eng/render/Camera.h"

namespace eng::testing {

/// The version a test world reports, as an application would name its own.
inline constexpr std::string_view kTestVersion = "0.1.0-test";

/// Settings for a test world: virtual clock from a fixed date, a store in memory, no network, seed 1, the source
/// data folder, `kTestVersion` and the animators' histories kept.
WorldSettings TestSettings();

/// A fresh world per test, with trace capture on and helpers for stepping and reading what happened.
class World : public eng::World {
public:
    explicit World(WorldSettings settings = TestSettings());

    /// Log entries at `level` holding exactly `message`.
    int CountLogs(LogLevel level, std::string_view message) const;
    /// The phases a state machine went through, as traced.
    std::vector<std::string> Phases(std::string_view machine) const;
    /// Texts a label showed, in order.
    std::vector<std::string> Texts(std::string_view object) const;

    /// A finger put down where `camera` sees `from`, moved in `moves` even steps to where it sees `to` and lifted,
    /// one frame of `dt` after each event (the down, every move and the lift).
    void DragWorldPoint(const Camera& camera, Vector3 from, Vector3 to, int moves = 5, float dt = 1.0f / 60.0f,
                        int fingerId = 0);
};

/// A temporary folder removed when it goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace eng::testing
