#pragma once

#include <functional>

#include "eng/scene/GameObject.h"

namespace game {

class BodyPartSpawner;
class BonusBodyPartSpawner;
class Player;

/// The runner's body-part pickups: the picked part's lift and drop onto the runner, then its wearing, the
/// pitch, feedback and rewards of a good part, the slow-down of a wrong one and the hero check.
class PlayerPickups {
public:
    explicit PlayerPickups(Player& player) : player_(player) {}

    /// A contact with a "Bodypart" pickup, of a hero or of a bonus model.
    void CollectBodyPart(eng::GameObject* other);

private:
    /// The picked part's lift and drop, then `then`.
    void LiftPickedPart(eng::GameObject* holder, std::function<void()> then);
    void WearPickedPart(eng::Handle<BodyPartSpawner> spawner, eng::Handle<eng::GameObject> parent, float height,
                        bool transformed);
    void WearPickedBonusPart(eng::Handle<BonusBodyPartSpawner> spawner, eng::Handle<eng::GameObject> parent,
                             float height);
    void FlyTwoGems();

    Player& player_;
};

}  // namespace game
