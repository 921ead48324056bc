/*
 * Fills the global type registry with the render enums, assets, components and the one record. The
 * names given here are the ones scene and asset files use as "type" or as enum values, so renaming
 * one breaks the files that use it.
 */
#include "engine/render/register_render.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {

void RegisterRenderTypes() {
    Registry& registry = TypeRegistry();
    registry.RegisterEnum<PrimitiveMesh>(
        {"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad", "Custom"});
    registry.RegisterEnum<LightType>({"Directional", "Point", "Spot"});
    // The names carry no values, so their order must follow the enumerators: "Linear" is first in
    // FogMode, then "Exponential".
    registry.RegisterEnum<FogMode>({"Linear", "Exponential", "ExponentialSquared"});

    registry.RegisterEnum<TexturePattern>({"Stripes", "Checks"});
    registry.RegisterAsset<Texture>("Texture");
    registry.RegisterAsset<Material>("Material");
    // The base class has a name too, so GetComponent("Renderer") finds a MeshRenderer.
    registry.RegisterComponent<Renderer>("Renderer");
    registry.RegisterComponent<MeshRenderer>("MeshRenderer");
    registry.RegisterComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.RegisterComponent<SpriteRenderer>("SpriteRenderer");
    registry.RegisterComponent<LineRenderer>("LineRenderer");
    registry.RegisterComponent<Camera>("Camera");
    registry.RegisterComponent<Light>("Light");
    registry.RegisterComponent<RenderSettings>("RenderSettings");
    // A record, not a component: it is the nested "main" object among a ParticleSystem's fields.
    registry.RegisterRecord<ParticleMainModule>("ParticleMainModule");
    registry.RegisterComponent<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
