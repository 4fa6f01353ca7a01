#pragma once

#include <string_view>

#include "eng/scene/Scene.h"

namespace scenes {

/// The piece of the dressing row: tagged "Bodypart", with its collider, `BodyPartCreator` and `DragObject`.
inline constexpr std::string_view kEquipPieceTemplate = "EquipBodyPart";

/// The dressing scene: the game scene with, away from the track, a row of pieces before a display model of every
/// hero and the camera that looks at them.
void BuildEquipScene(eng::Scene& scene);

}  // namespace scenes
