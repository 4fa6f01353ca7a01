#pragma once

namespace eng {
class GameObject;
}  // namespace eng

namespace game {
class Enemy;
}  // namespace game

namespace scenes {

/// The physics layer of intact wall bricks: it meets no other layer, so the runner and the boss pass through a wall
/// until it breaks.
inline constexpr int kInertWallLayer = 8;

/// Names the "InertWall" layer and keeps it out of every contact.
void DefinePhysicsLayers();

/// Registers the wall row's templates: the passable wall of the "BrickWalls" pool, the locked wall the shared
/// resources name ("BrickWall") and the arrow of the "BossEjectArrow" pool.
void RegisterWallRowTemplates();

/// Gives the push finish's boss what its eject needs: the three looks and the machine look, its animator, the long
/// and short contact volumes and the solid collider, and a ragdoll model.
void EquipPushBoss(game::Enemy* boss);

/// The push finish's row spawner on `platform`, its first arrow at local z `arrowsStart`.
void AddWallSpawner(eng::GameObject* platform, float arrowsStart);

}  // namespace scenes
