#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "eng/render/Material.h"
#include "eng/render/MaterialPropertyBlock.h"
#include "eng/scene/Component.h"

namespace eng {

/// What draws an object, as state: its materials, its property block and its enabled flag (`SetEnabled`).
class Renderer : public Component {
public:
    /// The materials, shared with whoever else holds them.
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    /// The first shared material, or nullptr.
    std::shared_ptr<Material> sharedMaterial() const;
    /// Replaces the first material (shared).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// The renderer's own first material: a shared one is copied the first time, so changes to it stay on this
    /// renderer; nullptr without materials.
    std::shared_ptr<Material> material();
    /// Gives the renderer `material` as its own first material.
    void SetMaterial(std::shared_ptr<Material> material);
    /// The renderer's own copies of all its materials (as `material` does for the first).
    std::vector<std::shared_ptr<Material>> materials();
    /// Gives the renderer these materials as its own.
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// Copies the renderer's property block into `block`.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    /// Replaces the renderer's property block with a copy of `block`.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    /// The colour drawn for `property`: the property block's if it holds one, else the first material's.
    Color DrawnColor(std::string_view property = "_Color") const;

private:
    std::vector<bool> own_;  // per slot: the material is this renderer's copy; empty while it owns none
    MaterialPropertyBlock block_;
};

}  // namespace eng
