#pragma once

#include <cstddef>
#include <vector>

#include "eng/scene/GameObject.h"
#include "eng/tween/Tween.h"

namespace game {

class BodyPartSpawner;
class BonusBodyPartSpawner;
class Player;

/// The runner's body-part pickups: the picked part's lift and drop onto the runner, then its wearing, the
/// pitch, feedback and rewards of a good part, the slow-down of a wrong one and the hero check.
class PlayerPickups {
public:
    explicit PlayerPickups(Player& player);
    ~PlayerPickups();
    PlayerPickups(const PlayerPickups&) = delete;
    PlayerPickups& operator=(const PlayerPickups&) = delete;

    /// A contact with a "Bodypart" pickup, of a hero or of a bonus model.
    void CollectBodyPart(eng::GameObject* other);

private:
    // A picked part on its way up and down, worn when it lands. Kept here, so the lift's callbacks hold only this
    // object and the slot's index.
    struct Pickup {
        bool used = false;
        bool bonus = false;
        eng::Handle<BodyPartSpawner> spawner;
        eng::Handle<BonusBodyPartSpawner> bonusSpawner;
        eng::Handle<eng::GameObject> parent;
        float height = 0;
        bool transformed = false;
        eng::Transform* holder = nullptr;
        eng::Tween lift;
    };

    /// A free slot for a pickup under way.
    size_t NewPickup();
    /// A slot for `piece` (may be none), which moves onto the runner; the slot keeps where it hung.
    size_t TakeOntoRunner(eng::GameObject* piece);
    /// The picked part's lift and drop, then its wearing.
    void LiftPickedPart(eng::GameObject* holder, size_t pickup);
    void DropPickedPart(size_t pickup);
    void LandPickedPart(size_t pickup);
    void WearPickedPart(eng::Handle<BodyPartSpawner> spawner, eng::Handle<eng::GameObject> parent, float height,
                        bool transformed);
    void WearPickedBonusPart(eng::Handle<BonusBodyPartSpawner> spawner, eng::Handle<eng::GameObject> parent,
                             float height);
    void FlyTwoGems();

    Player& player_;
    std::vector<Pickup> pickups_;
};

}  // namespace game
