/*
 * Implements copy on first use for materials. The slots in sharedMaterials hold what is drawn,
 * while owned_ remembers which of those this renderer copied itself. material() and ownMaterials()
 * pass each slot through MakeOwn, which replaces anything not owned; the setters only change
 * slots, so a shared asset put back is copied again on the next request.
 */
#include "engine/render/renderer.h"

#include "engine/core/registry.h"

#include <algorithm>

namespace engine {

bool Renderer::Owns(const Material* material) const {
    return material && std::any_of(owned_.begin(), owned_.end(),
                                   [&](const auto& o) { return o.get() == material; });
}

void Renderer::MakeOwn(size_t slot) {
    std::shared_ptr<Material>& m = sharedMaterials[slot];
    // Makes repeated calls return the same copy, so earlier writes to it are kept.
    if (Owns(m.get())) return;
    auto copy = m ? std::make_shared<Material>(*m) : std::make_shared<Material>();
    if (m) copy->name += " (Instance)";
    // Copies no longer in use are forgotten, so the list stays as long as the slots.
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(),
                                [&](const std::shared_ptr<Material>& o) {
                                    return std::none_of(sharedMaterials.begin(),
                                                        sharedMaterials.end(),
                                                        [&](const auto& s) { return s == o; });
                                }),
                 owned_.end());
    // Added only after the pruning: the new copy is in no slot yet and would be dropped.
    owned_.push_back(copy);
    m = std::move(copy);
}

std::shared_ptr<Material> Renderer::material() {
    // The empty slot holds null, which MakeOwn turns into a default material.
    if (sharedMaterials.empty()) sharedMaterials.emplace_back();
    MakeOwn(0);
    return sharedMaterials.front();
}

const std::vector<std::shared_ptr<Material>>& Renderer::ownMaterials() {
    for (size_t i = 0; i < sharedMaterials.size(); ++i) MakeOwn(i);
    return sharedMaterials;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    sharedMaterials = std::move(materials);
}

void Renderer::Describe(TypeBuilder<Renderer>& b) {
    // Named by hand because the scene field, "materials", differs from the member.
    b.Field("materials", &Renderer::sharedMaterials);
}

}  // namespace engine
