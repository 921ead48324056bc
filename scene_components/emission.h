#pragma once
// Pulses the emission of one material of its object's renderer once a second, from 1 s on:
// grey (v, v, v) with v the game time x 3 folded between 0 and 3 (a 2 s triangle wave),
// clamped to [0, 1].
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "scene_components/environment_types.h"

namespace engine {
class Renderer;
}

class Emission : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Emission>& b);

    MeshType meshType = MeshType::skinMesh;
    int MaterialNum = 0;

    void OnStart() override;
    void MeshPulse();
    void SkinPulse();

    // The emission level at game time t.
    static float Level(float t);

private:
    void Pulse(engine::Renderer* renderer);
};
