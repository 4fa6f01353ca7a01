#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Autopilot.h"
#include "eng/testing/TestWorld.h"
#include "eng/ui/Widgets.h"
#include "game/services/AdManager.h"
#include "support/FakeAdBridge.h"

namespace app::testing {

/// A headless stage for the autopilot: a test world stepped at 60 frames a second with the autopilot looking after
/// each frame, the game's ad facade over a fake bridge, and every press of a recorded button written down by name
/// with the unscaled time it landed. A fixture registers its scene (building the facade with `AddAds`), then
/// calls `Load`.
struct AutopilotStage {
    static constexpr float kDt = 1.0f / 60;

    explicit AutopilotStage(int32_t seed) : autopilot(seed) {}

    void AddAds(eng::Scene& scene) { ads = scene.CreateObject("AdManager")->AddComponent<game::AdManager>(); }
    /// A button named `name` whose presses are written down.
    eng::ui::Button* AddRecordedButton(eng::Scene& scene, const char* name, eng::Transform* parent = nullptr) {
        auto* button = scene.CreateObject(name, parent)->AddComponent<eng::ui::Button>();
        Record(*button, name);
        return button;
    }
    void Record(eng::ui::Button& button, const char* name) {
        button.onClick.Add([this, name] { presses.emplace_back(name, world.Time().unscaledTime); });
    }
    /// Loads the registered scene and puts the fake bridge under its facade, a rewarded video ready or not.
    void Load(bool videoReady) {
        world.LoadSceneNow(0);
        bridge = support::FakeAds(*ads);
        bridge->rewarded = videoReady;
    }
    void Play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            world.StepFrame(kDt);
            autopilot.Step(world);
        }
    }

    eng::testing::World world;
    Autopilot autopilot;
    game::AdManager* ads = nullptr;
    std::shared_ptr<support::FakeAdBridge> bridge;
    std::vector<std::pair<std::string, double>> presses;
};

}  // namespace app::testing
