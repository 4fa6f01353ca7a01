#pragma once

#include <vector>

#include "eng/math/Vector3.h"
#include "eng/routine/Coroutine.h"
#include "eng/scene/Component.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"

namespace game {

class BossEjectArrow;

/// The end-of-level wall row of the last platform: passable walls (from their pool, ten arrows each) then locked
/// walls (made for this row), ten units apart from local z 30, rising farthest first. Built once, at the start of
/// the charge; cleared before the next level is built.
class WallSpawner : public eng::Component {
public:
    /// Builds the row from the wall upgrade; nothing once built or while the punching machine replaces the boss.
    void Init();
    /// An arrow from its pool at the current arrow position, parented to `parent`, transparent; the next one goes
    /// `arrowDistance` further along the arrows' line.
    BossEjectArrow* SpawnArrow(eng::Transform* parent);
    /// The wall's rise: after `delay` seconds of unscaled time, its height from 0 to 1 in 0.5 s (bounce-out).
    eng::Coroutine BounceWall(eng::Handle<eng::GameObject> wall, float delay);
    /// Passable wall `startingWallToBeSet` (1 for 0 and 1) stops the boss: its bricks become kinematic.
    void SetKinematicWalls(int startingWallToBeSet);
    /// Arrows and passable walls back to their pools, locked walls destroyed.
    void DespawnWalls();

    const std::vector<eng::Handle<eng::GameObject>>& SpawnedWalls() const { return spawnedWalls; }
    const std::vector<eng::Handle<eng::GameObject>>& LockedWalls() const { return lockedWalls; }
    const std::vector<eng::Handle<BossEjectArrow>>& Arrows() const { return arrows; }

    bool IsInitialized = false;
    /// Seconds over which the walls' rises are staggered.
    float totalWallBouncingDuration = 2;
    /// Position and orientation of the first arrow.
    eng::Handle<eng::Transform> arrowStartPosition;
    /// Local forward position of the next wall.
    float zPos = 30;
    float gapBetweenWalls = 6;
    float arrowDistance = 1;
    eng::Vector3 currentArrowPosition{};
    /// The passable walls in row order, numbered from 0.
    std::vector<eng::Handle<eng::GameObject>> spawnedWalls;
    std::vector<eng::Handle<eng::GameObject>> lockedWalls;
    /// Every arrow of the row, in creation order.
    std::vector<eng::Handle<BossEjectArrow>> arrows;

protected:
    /// A level torn down without the next one being built still gives its row back.
    void OnDestroy() override;
};

}  // namespace game
