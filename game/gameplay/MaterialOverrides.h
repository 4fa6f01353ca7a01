#pragma once

#include <string>

#include "eng/core/Object.h"
#include "eng/math/Color.h"
#include "eng/render/MaterialPropertyBlock.h"
#include "eng/render/Renderer.h"
#include "eng/scene/Component.h"

namespace game {

/// Gives one renderer its own "_Color" through its property block, so objects sharing a material can differ while
/// the material stays as it is. Other overrides in the block are kept.
class OverrideColor : public eng::Component {
public:
    static constexpr const char* kProperty = "_Color";

    /// Stores `newColor` and applies it.
    void ChangeColor(eng::Color newColor);

    eng::Color color{1, 1, 1, 1};
    eng::Handle<eng::Renderer> rendrer;

protected:
    void OnStart() override { Apply(); }

private:
    void Apply();
    eng::MaterialPropertyBlock block_;  // reused by every apply
};

/// The same for the texture "_MainTex"; nothing while no texture is set.
class OverrideTexture : public eng::Component {
public:
    static constexpr const char* kProperty = "_MainTex";

    /// Stores `newTexture` and applies it.
    void ChangeTexture(std::string newTexture);

    std::string texture;
    eng::Handle<eng::Renderer> rendrer;

protected:
    void OnStart() override { Apply(); }

private:
    void Apply();
    eng::MaterialPropertyBlock block_;
};

}  // namespace game
