#pragma once

#include <memory>

#include "eng/render/Mesh.h"
#include "eng/render/Renderer.h"

namespace eng {

/// Draws a mesh bent by a skeleton; headless, it holds the mesh and the materials.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace eng
