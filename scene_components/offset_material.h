#pragma once
// Scrolls the main texture of its mesh renderer's first material along u by 0.00025 per physics
// step, so the speed follows the physics rate rather than the frame rate.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
struct Material;
}

class OffsetMaterial : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<OffsetMaterial>& b);

    static constexpr float kStep = 0.00025f;

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    std::shared_ptr<engine::Material> material;
    float ofset = 0;
};
