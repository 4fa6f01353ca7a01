/*
 * Builds the row of walls at the end of a level, lays a continuous line of arrows along it and
 * makes the walls rise one after another. Init takes passable walls and arrows from pools and
 * instantiates the locked walls, then starts one rise routine per wall on this component. Two
 * running cursors, zPos for walls and currentArrowPosition for arrows, carry the place of the next
 * piece. DespawnWalls undoes it according to ownership: pooled objects go back, locked walls are
 * destroyed.
 */
#include "game/gameplay/WallSpawner.h"

#include <algorithm>

#include "eng/core/Format.h"
#include "eng/core/Time.h"
#include "eng/scene/Facades.h"
#include "eng/tween/Easing.h"
#include "game/economy/UpgradesManager.h"
#include "game/economy/WallsUpgrade.h"
#include "game/gameplay/BossEjectArrow.h"
#include "game/gameplay/WallMulti.h"
#include "game/gameplay/WallProprieties.h"
#include "game/kit/Helper.h"
#include "game/kit/ObjectPooler.h"
#include "game/records/GameConfiguration.h"
#include "game/records/GameResources.h"
#include "game/services/ABManager.h"

namespace game {

namespace {

constexpr float kBuiltGap = 10;
constexpr float kWallHeightOffset = -0.01f;
constexpr float kArrowLift = 0.02f;
constexpr float kBounceSeconds = 0.5f;
// Locked walls follow the passable ones up to this many walls beyond the upgrade.
constexpr float kExtraWalls = 5;

// Without an upgrade manager or a wall upgrade the count is 0, and the row then holds no passable
// walls.
float WallsCount() {
    const UpgradesManager* upgrades = UpgradesManager::Instance();
    const WallsUpgrade* walls = upgrades ? upgrades->wallsUpgrade() : nullptr;
    return walls ? walls->WallsCount() : 0.0f;
}

float MaxWalls() {
    const GameConfiguration* config = GameConfiguration::Instance();
    return config ? config->maxWalls : 0.0f;
}

WallProprieties* PiecesOf(eng::GameObject* wall) {
    if (WallProprieties* own = wall->GetComponent<WallProprieties>()) return own;
    return wall->GetComponentInChildren<WallProprieties>(true);
}

}  // namespace

void WallSpawner::Init() {
    if (IsInitialized) return;
    // Leaves IsInitialized false, so a later call can still build the row if the machine is no
    // longer in use.
    if (const ABManager* ab = ABManager::Instance(); ab && ab->PunchingMachineInsteadOfBoss()) return;
    // Overrides whatever gap the component was set up with.
    gapBetweenWalls = kBuiltGap;
    const eng::Transform* start = arrowStartPosition.Get();
    currentArrowPosition = start ? start->position() : transform()->position();
    const float bounceWalls = WallsCount();

    ObjectPooler* pooler = ObjectPooler::Instance();
    const GameResources* resources = GameResources::Instance();
    // Both limits are read again for every wall, as the upgrade and the tuning could change meanwhile.
    for (int c = 0; static_cast<float>(c) < WallsCount() + kExtraWalls && static_cast<float>(c) < MaxWalls(); ++c) {
        // One fewer than the upgrade's count is passable. With a count of 8 and a high maximum, c
        // runs from 0 to 12: walls 0 to 6 are passable and 7 to 12 locked. A maximum of 10 would
        // end the row at wall 9.
        const bool passable = static_cast<float>(c) < WallsCount() - 1;
        eng::GameObject* wall = nullptr;
        if (passable) {
            wall = pooler ? pooler->SpawnFromPool(PooledObjectTag::BrickWalls) : nullptr;
        } else if (resources && resources->brickWall) {
            wall = eng::Objects::Instantiate([&] { return resources->brickWall(); });
        }
        if (!wall) {
            eng::Debug::LogError(eng::Format("Wall row of {0}: no wall {1} to place", name(), c));
            // No hole is left in the row: zPos has not advanced, so the next wall takes this
            // place, though the number c is used up.
            continue;
        }
        if (WallProprieties* pieces = PiecesOf(wall)) {
            pieces->ResetToOriginalTransforms();
            // The reset leaves bricks kinematic once their poses are recorded; they are released
            // here so that gravity can take them when the wall breaks.
            pieces->ResetKinematic();
            if (passable) pieces->wallIndex = c;
            pieces->unlockedWall = passable;
        }
        WallMulti* multi = wall->GetComponent<WallMulti>();
        // A reused wall may still list arrows of an earlier row, which would then be recoloured
        // along with its own.
        if (passable && multi) multi->arrows.clear();
        eng::Transform* t = wall->transform();
        t->SetParent(transform(), false);
        t->SetRotation(transform()->rotation());
        t->SetLocalPosition({0, kWallHeightOffset, zPos});
        if (passable) {
            wall->SetName(eng::Format("Wall {0}", c));
            spawnedWalls.emplace_back(wall);
            // Runs once per unit of gap: a gap of 10 gives i from 1 to 10, ten arrows. At one unit
            // apart they fill the stretch up to the next wall's arrows.
            for (int i = 1; static_cast<float>(i - 1) < gapBetweenWalls; ++i) {
                BossEjectArrow* arrow = SpawnArrow(t);
                if (arrow && multi) multi->AddArrow(arrow);
            }
        } else {
            wall->SetName(eng::Format("Locked Wall {0}", c));
            lockedWalls.emplace_back(wall);
        }
        zPos += gapBetweenWalls;
    }

    // The farthest wall rises first, the nearest last.
    const float step = bounceWalls + kExtraWalls > 0 ? totalWallBouncingDuration / (bounceWalls + kExtraWalls) : 0.0f;
    std::vector<eng::Handle<eng::GameObject>> row = spawnedWalls;
    row.insert(row.end(), lockedWalls.begin(), lockedWalls.end());
    int k = 0;
    for (auto it = row.rbegin(); it != row.rend(); ++it, ++k) {
        eng::GameObject* wall = it->Get();
        if (!wall) continue;
        eng::Vector3 scale = wall->transform()->localScale();
        // Flattened now, because the routine waits out its delay before touching the scale and the
        // wall would stand at full height until then.
        scale.y = 0;
        wall->transform()->SetLocalScale(scale);
        StartRoutine(BounceWall(*it, step * static_cast<float>(k)));
    }
    IsInitialized = true;
}

BossEjectArrow* WallSpawner::SpawnArrow(eng::Transform* parent) {
    ObjectPooler* pooler = ObjectPooler::Instance();
    eng::GameObject* object = pooler ? pooler->SpawnFromPool(PooledObjectTag::BossEjectArrow) : nullptr;
    BossEjectArrow* arrow = object ? object->GetComponent<BossEjectArrow>() : nullptr;
    // The arrow cursor has not moved yet, so a failed arrow leaves no gap in the line.
    if (!arrow) return nullptr;
    const eng::Transform* start = arrowStartPosition.Get();
    const eng::Quaternion rotation = start ? start->rotation() : transform()->rotation();
    eng::Transform* t = object->transform();
    // The lift is added for this arrow only; the cursor stays at its own height, so the line does
    // not climb.
    t->SetPosition(currentArrowPosition + eng::Vector3::Up() * kArrowLift);
    t->SetRotation(rotation);
    // Parented after placing and keeping its world pose, so the arrow stays on the line wherever
    // the wall stands.
    t->SetParent(parent, true);
    arrow->SetColor(arrow->Color().WithAlpha(0));
    arrows.emplace_back(arrow);
    currentArrowPosition = currentArrowPosition + (rotation * eng::Vector3::Forward()) * arrowDistance;
    return arrow;
}

eng::Coroutine WallSpawner::BounceWall(eng::Handle<eng::GameObject> wall, float delay) {
    // Hosted by the spawner but led by the wall: a wall destroyed meanwhile ends it.
    co_yield Helper::DelayUnscaled(delay);
    const eng::Vector3 from{1, 0, 1}, to{1, 1, 1};
    float elapsed = 0;
    for (;;) {
        eng::GameObject* target = wall.Get();
        if (!target) co_return;
        const float t = std::min(elapsed / kBounceSeconds, 1.0f);
        // Sets x and z to 1 as well, whatever scale the wall had before.
        target->transform()->SetLocalScale(
            eng::Vector3::LerpUnclamped(from, to, eng::Easing::Evaluate(eng::Ease::OutBounce, t)));
        // Tested after the scale is written, so the wall ends at exactly full height even if a
        // frame overshoots.
        if (t >= 1) co_return;
        co_yield eng::NextFrame{};
        elapsed += eng::Time::UnscaledDeltaTime();
    }
}

void WallSpawner::SetKinematicWalls(int startingWallToBeSet) {
    int k = startingWallToBeSet;
    if (k == 0 || k == 1) k = 1;
    // Valid indices run below the number of passable walls. With a single one, a request for 0
    // becomes 1 and is dropped.
    if (k < 0 || k >= static_cast<int>(spawnedWalls.size())) return;
    if (eng::GameObject* wall = spawnedWalls[static_cast<size_t>(k)].Get())
        if (WallProprieties* pieces = PiecesOf(wall)) pieces->MakeKinematic();
}

void WallSpawner::OnDestroy() { DespawnWalls(); }

// The lists are emptied as their contents are handed over, so a second call, such as OnDestroy
// after an explicit clear, gives nothing back twice.
void WallSpawner::DespawnWalls() {
    // Rises still under way would lift walls that are back in their pool.
    StopAllRoutines();
    // Also from OnDestroy: at a scene's teardown the pool may be gone first; the walls go with the scene then.
    ObjectPooler* pooler = ObjectPooler::InstanceIfPresent();
    for (const auto& handle : arrows)
        if (BossEjectArrow* arrow = handle.Get(); arrow && pooler)
            pooler->AddToPool(arrow->gameObject(), PooledObjectTag::BossEjectArrow);
    arrows.clear();
    for (const auto& handle : spawnedWalls)
        if (eng::GameObject* wall = handle.Get(); wall && pooler) pooler->AddToPool(wall, PooledObjectTag::BrickWalls);
    spawnedWalls.clear();
    // Needs no pool: these walls were instantiated by Init and belong to this row alone.
    for (const auto& handle : lockedWalls)
        if (eng::GameObject* wall = handle.Get()) eng::Objects::Destroy(wall);
    lockedWalls.clear();
}

}  // namespace game
