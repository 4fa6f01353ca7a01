#pragma once

#include "eng/render/Renderer.h"

namespace eng {

/// Draws the mesh of the object's `MeshFilter`.
class MeshRenderer : public Renderer {};

}  // namespace eng
