#pragma once

namespace eng {
class Scene;
class Transform;
}  // namespace eng

namespace game {
class BoostedStartManager;
}

namespace scenes {

/// The boosted-start offer under `root` ("BoostedStartPopUp": the video button "BoostedStartButton" and the
/// close "NoThanksButton") and the three drone icons of the HUD ("Drone1" to "Drone3"), handed to `manager`.
void BuildBoostedStart(eng::Scene& scene, eng::Transform* root, game::BoostedStartManager& manager);

}  // namespace scenes
