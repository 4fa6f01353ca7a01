#pragma once

#include "eng/render/MeshFilter.h"
#include "eng/scene/GameObject.h"
#include "game/kit/BodyPart.h"

namespace game {

/// One piece of the model a full-hero pickup shows.
struct BodyPartIdentifier {
    BodyPart part = BodyPart::Head;
    eng::Handle<eng::MeshFilter> partMesh;
};

}  // namespace game
