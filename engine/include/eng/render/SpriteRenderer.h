#pragma once

#include <string>

#include "eng/math/Color.h"
#include "eng/render/Renderer.h"

namespace eng {

/// Draws a sprite in the world, tinted by `color`.
class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    Color color = Color::White();
};

}  // namespace eng
