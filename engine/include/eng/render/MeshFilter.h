#pragma once

#include <memory>

#include "eng/render/Mesh.h"
#include "eng/scene/Component.h"

namespace eng {

/// Holds the mesh an object's `MeshRenderer` draws. Meshes are shared, never copied.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace eng
