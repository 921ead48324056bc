/*
 * Adds the interface components, with their enumerations and one record, to the shared type
 * registry. Unlike in the other groups, the first three components go in before the enumerations,
 * so code here cannot assume that all enumerations are known once the first component is.
 */
#include "scene_components/register_ui_aids.h"

#include "engine/core/registry.h"
#include "scene_components/image_fade_controller.h"
#include "scene_components/image_mover.h"
#include "scene_components/material_alpha.h"
#include "scene_components/moving_pointer.h"
#include "scene_components/scale_on_enable.h"
#include "scene_components/set_alpha.h"
#include "scene_components/text_typer.h"
#include "scene_components/xvalue.h"

void RegisterUiAidTypes() {
    auto& r = engine::TypeRegistry();
    r.RegisterComponent<ImageFadeController>("ImageFadeController");
    r.RegisterComponent<ImageMover>("ImageMover");
    r.RegisterComponent<TextTyper>("TextTyper");
    r.RegisterEnum<FadeType>({"FadeIn", "FadeOut"});
    // The labels are given by position only: inserting one in the middle shifts those after it
    // against their enumerators.
    r.RegisterEnum<SkinType>({"MeshRenderer", "SkinMeshRenderer"});
    r.RegisterEnum<ExtraMeshes>({"NotUseable", "HaveExtraMeshes"});
    r.RegisterRecord<CustomMeshes>("CustomMeshes");
    r.RegisterComponent<SetAlpha>("SetAlpha");
    r.RegisterComponent<MaterialAlpha>("MaterialAlpha");
    r.RegisterComponent<ScaleOnEnable>("ScaleOnEnable");
    r.RegisterComponent<MovingPointer>("MovingPointer");
    r.RegisterComponent<Xvalue>("Xvalue");
}
