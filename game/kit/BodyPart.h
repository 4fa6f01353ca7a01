#pragma once

namespace game {

/// The six slots every hero model and every part pickup is split into.
enum class BodyPart { Head = 0, LArm = 1, RArm = 2, Torso = 3, LLeg = 4, RLeg = 5 };

}  // namespace game
