#include "eng/render/Renderer.h"

namespace eng {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
    // Slots past the end of `own_` are shared ones: most renderers never own a copy, and keep no flags at all.
    if (!own_.empty()) {
        own_.resize(sharedMaterials.size(), false);
        own_.front() = false;
    }
}

std::shared_ptr<Material> Renderer::material() {
    if (sharedMaterials.empty() || !sharedMaterials.front()) return nullptr;
    // Copies the unmarked materials of every slot, not just the first.
    return materials().front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    own_.resize(sharedMaterials.size(), false);
    own_.front() = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    own_.resize(sharedMaterials.size(), false);
    for (size_t i = 0; i < sharedMaterials.size(); ++i)
        if (!own_[i] && sharedMaterials[i]) {
            // The renderer's own copy: later changes to it leave every other holder of the original alone.
            auto copy = std::make_shared<Material>(*sharedMaterials[i]);
            copy->name += " (Instance)";
            sharedMaterials[i] = std::move(copy);
            own_[i] = true;
        }
    return sharedMaterials;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    sharedMaterials = std::move(materials);
    own_.assign(sharedMaterials.size(), true);
}

Color Renderer::DrawnColor(std::string_view property) const {
    // The property block overrides the material. Going through sharedMaterial() keeps a colour
    // query from creating a copy.
    if (auto c = block_.GetColor(property)) return *c;
    auto m = sharedMaterial();
    return m ? m->GetColor(property) : Color::White();
}

}  // namespace eng
