#pragma once
// What every drawn component shares: its materials and the enabled flag. Materials are shared
// assets until the renderer asks for its own: material() and ownMaterials() copy them on first
// use, so changing a colour on one renderer never shows on another that uses the same asset.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
public:
    static void Describe(TypeBuilder<Renderer>& b);

    // Scene field "materials": what the renderer draws with (shared assets, or its own copies
    // once made).
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    // The first material as it is: the shared asset, or this renderer's copy once made.
    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
    }
    // This renderer's own copy of the first material (a fresh white material when it has none).
    std::shared_ptr<Material> material();
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& ownMaterials();
    // Puts a material in the first slot; it stays shared until material() is asked for.
    void SetMaterial(std::shared_ptr<Material> material);
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

private:
    // The copies this renderer made; held, so a freed copy's address can never pass for one.
    std::vector<std::shared_ptr<Material>> owned_;

    bool Owns(const Material* material) const;
    void MakeOwn(size_t slot);
};

}  // namespace engine
