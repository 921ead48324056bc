/*
 * Repeats one of two pulse methods, chosen by `meshType` at start, each of which looks up its own
 * kind of renderer. Both hand it to one shared method, which writes the current level as a
 * material's emission colour.
 */
#include "scene_components/emission.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/math/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/runtime/world.h"

namespace {
constexpr std::string_view kEmissionColor = "_EmissionColor";
}

float Emission::Level(float t) {
    // The clamp holds the level at 1 from 1/3 s to 5/3 s of each 2 s wave. At t = 1.8, 5.4 folds
    // back to 0.6.
    return engine::Clamp01(engine::PingPong(t * 3.0f, 3.0f));
}

void Emission::OnStart() {
    if (meshType == MeshType::Mesh)
        InvokeRepeating("MeshPulse", 1.0f, 1.0f);
    else
        InvokeRepeating("SkinPulse", 1.0f, 1.0f);
}

void Emission::MeshPulse() {
    Pulse(object().GetComponent<engine::MeshRenderer>());
}

void Emission::SkinPulse() {
    Pulse(object().GetComponent<engine::SkinnedMeshRenderer>());
}

void Emission::Pulse(engine::Renderer* renderer) {
    if (!renderer) return;
    const auto& materials = renderer->ownMaterials();
    // An index outside the renderer's materials makes the pulse do nothing.
    if (MaterialNum < 0 || MaterialNum >= static_cast<int>(materials.size())) return;
    const float v = Level(world().time().Now());
    materials[static_cast<size_t>(MaterialNum)]->SetColor(kEmissionColor,
                                                          engine::Color(v, v, v, 1));
}

void Emission::Describe(engine::TypeBuilder<Emission>& b) {
    REELCRAFT_FIELD(b, meshType);
    REELCRAFT_FIELD(b, MaterialNum);
    b.Operation("MeshPulse", &Emission::MeshPulse);
    b.Operation("SkinPulse", &Emission::SkinPulse);
}
