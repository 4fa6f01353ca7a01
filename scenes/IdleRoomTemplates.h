#pragma once

#include "eng/scene/Scene.h"

namespace eng {
class GameObject;
}

namespace game {
class IdleRoomWithAnimations;
}

namespace scenes {

/// The idle room inside the idle box: the room's items of "MetaSystems/IdleRoomItems" (cheapest first), their spend
/// buttons, the chest's gauge ("ClaimGauge" with its "ClaimButton"), the hero, the arrow and the chest, the speed-up
/// video "SpeedUpButton" ("SpeedUpIdle") and "CloseIdleBoxButton".
game::IdleRoomWithAnimations* BuildIdleRoom(eng::Scene& scene, eng::GameObject* idleBox);

}  // namespace scenes
