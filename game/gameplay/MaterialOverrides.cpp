/*
 * Each apply reads the renderer's block, changes one property and writes it back. Writing a block
 * without that read would drop the overrides others have put there.
 */
#include "game/gameplay/MaterialOverrides.h"

#include <utility>

namespace game {

void OverrideColor::ChangeColor(eng::Color newColor) {
    color = newColor;
    Apply();
}

void OverrideColor::Apply() {
    eng::Renderer* target = rendrer.Get();
    if (!target) return;
    target->GetPropertyBlock(block_);
    block_.SetColor(kProperty, color);
    target->SetPropertyBlock(block_);
}

void OverrideTexture::ChangeTexture(std::string newTexture) {
    texture = std::move(newTexture);
    Apply();
}

void OverrideTexture::Apply() {
    eng::Renderer* target = rendrer.Get();
    // Clearing the name therefore leaves the last applied texture in place.
    if (!target || texture.empty()) return;
    target->GetPropertyBlock(block_);
    block_.SetTexture(kProperty, texture);
    target->SetPropertyBlock(block_);
}

}  // namespace game
