#pragma once

#include <string>

#include "eng/math/Color.h"

namespace eng {

/// The look of the current world's environment: its sky and its fog. Lasts until it is set again.
struct RenderSettings {
    /// The name of the skybox material in use; empty until one is set.
    static const std::string& skybox();
    /// Sets the skybox material by name.
    static void SetSkybox(std::string material);
    /// The fog colour in use; white until one is set.
    static Color fogColor();
    /// Sets the fog colour.
    static void SetFogColor(Color color);
};

}  // namespace eng
