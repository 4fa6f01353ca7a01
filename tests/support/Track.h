#pragma once

#include <string>
#include <vector>

#include "support/RunnerScene.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace game {
class BodyPartSpawner;
}  // namespace game

namespace support {

/// A track of chosen platforms, laid by the game's level builder in a scene's level from the shipped platform
/// catalogue ("LevelPlatforms"), which the level manager holds by index as at start-up.
class Track {
public:
    explicit Track(RunnerScene& scene);

    /// The catalogue's template name at `index`; empty when it has none.
    std::string NameOf(int index) const;
    /// Builds level `levelIndex` from a record ("Level042") with these orders: catalogue indices, two-digit ones in
    /// parentheses ("0(12)4"), and body-part digits.
    void Build(int levelIndex, std::string platformsOrder, std::string bodyPartsOrder = "0", int seedMultiplier = 7);
    /// Tears the built track down as the level reset does, in the frame of `dt` that it takes.
    void Reset(float dt = kFrame);

    /// The placed platforms in order, the start platform first.
    std::vector<eng::GameObject*> Placed() const;
    std::vector<std::string> PlacedNames() const;
    static std::vector<game::BodyPartSpawner*> PickupsOf(eng::GameObject* platform);

private:
    RunnerScene& scene_;
};

}  // namespace support
