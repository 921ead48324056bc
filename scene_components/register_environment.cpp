/*
 * Adds a group of enumerations, a record, components and state behaviours to the engine's shared
 * type registry. Each type is paired with a string given by hand, separate from the C++
 * identifier, so renaming a class leaves its registered name as it was. The enumerations and the
 * record go in ahead of the components, and the state behaviours last.
 */
#include "scene_components/register_environment.h"

#include "engine/animation/state_behaviour_registry.h"
#include "engine/core/registry.h"
#include "scene_components/auto_climate.h"
#include "scene_components/blend_shape_controller.h"
#include "scene_components/color_blinker.h"
#include "scene_components/effects_container.h"
#include "scene_components/emission.h"
#include "scene_components/environment_types.h"
#include "scene_components/flasher.h"
#include "scene_components/fog_controller.h"
#include "scene_components/fx_class.h"
#include "scene_components/gizmo_markers.h"
#include "scene_components/level_fail_behaviours.h"
#include "scene_components/offset_material.h"
#include "scene_components/random_texture.h"
#include "scene_components/scary_fx.h"

void RegisterEnvironmentTypes() {
    auto& r = engine::TypeRegistry();
    r.RegisterEnum<EnvironmentType>({"City", "Desert", "Subway", "Beach"});
    r.RegisterEnum<MeshType>({"skinMesh", "Mesh"});
    // The labels are passed without numeric values, so keep their order in step with the
    // enumerators when one is added or moved. The spelling is part of the registered text.
    r.RegisterEnum<GizmoObjects::Shape>({"Cube", "Sphare"});
    r.RegisterRecord<FX_Class>("FX_Class");
    r.RegisterComponent<FogController>("FogController");
    r.RegisterComponent<AutoClimate>("AutoClimate");
    r.RegisterComponent<Emission>("Emission");
    r.RegisterComponent<flasher>("flasher");
    r.RegisterComponent<ColorBlinker>("ColorBlinker");
    r.RegisterComponent<OffsetMaterial>("OffsetMaterial");
    r.RegisterComponent<RandomTexture>("RandomTexture");
    r.RegisterComponent<BlendShapeController>("BlendShapeController");
    r.RegisterComponent<ScaryFX>("ScaryFX");
    r.RegisterComponent<EffectsContainer>("EffectsContainer");
    r.RegisterComponent<GizmoObjects>("GizmoObjects");
    r.RegisterComponent<DrawGizmos>("DrawGizmos");
    // State behaviours go through a free function of the animation module and not through the
    // registry reference used above.
    engine::RegisterStateBehaviour<stateMachine>("stateMachine");
    engine::RegisterStateBehaviour<stateMachineBehavior>("stateMachineBehavior");
}
