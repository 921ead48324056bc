#include "fishing/register_fishing_objects.h"

#include "engine/animation/animator.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "fishing/float/fishing_float.h"
#include "fishing/float/fishing_float_pathfinder.h"
#include "fishing/rod/fishing_rod.h"
#include "fishing_scene/fov_camera_controller.h"

namespace Reelcraft::Fishing {

void RegisterFishingObjectTypes() {
    using Float::FishingFloat;
    using Float::FishingFloatAnimationSettings;
    using Float::FishingFloatPathfinder;
    using Rod::FishingLineSettings;
    using Rod::FishingRod;
    auto& r = engine::TypeRegistry();

    r.RegisterRecord<FishingLineSettings>("FishingLineSettings")
        .Field("_lineAttachment", &FishingLineSettings::_lineAttachment)
        .Field("_resolutionRange", &FishingLineSettings::_resolutionRange)
        .Field("_simulateGravity", &FishingLineSettings::_simulateGravity)
        .Field("_color", &FishingLineSettings::_color)
        .Field("_width", &FishingLineSettings::_width);
    r.RegisterComponent<FishingRod>("FishingRod")
        .Field("Rod", &FishingRod::Rod)
        .Field("_line", &FishingRod::_line)
        .Field("_lineStatus", &FishingRod::_lineStatus)
        .Field("_isLineBreakable", &FishingRod::_isLineBreakable)
        .Field("_baseAttractSpeed", &FishingRod::_baseAttractSpeed)
        .Field("_angleRange", &FishingRod::_angleRange)
        .Field("_showDebugOption", &FishingRod::_showDebugOption)
        .Field("_fishingFloat", &FishingRod::_fishingFloat)
        .Field("_lootCaught", &FishingRod::_lootCaught)
        .Field("_onReadyToCast", &FishingRod::_onReadyToCast)
        .Field("_smoothedSimGravity", &FishingRod::_smoothedSimGravity)
        .Field("_smoothedBend", &FishingRod::_smoothedBend)
        .Operation("CalculateLineLoad", &FishingRod::CalculateLineLoad)
        .Operation("CastReady", &FishingRod::CastReady)
        .Operation("LootCaught", &FishingRod::LootCaught)
        .Operation("FinishFishing", &FishingRod::FinishFishing);

    r.RegisterRecord<FishingFloatAnimationSettings>("FishingFloatAnimationSettings")
        .Field("_floatRepresentation", &FishingFloatAnimationSettings::_floatRepresentation)
        .Field("_floatAnimationCurve", &FishingFloatAnimationSettings::_floatAnimationCurve)
        .Field("_animForce", &FishingFloatAnimationSettings::_animForce)
        .Field("_animSpeed", &FishingFloatAnimationSettings::_animSpeed);
    r.RegisterComponent<FishingFloat>("FishingFloat")
        .Field("_fishingFloatLayerMask", &FishingFloat::_fishingFloatLayerMask)
        .Field("_checkerRadius", &FishingFloat::_checkerRadius)
        .Field("canMove", &FishingFloat::canMove)
        .Field("_enableFloatAnim", &FishingFloat::_enableFloatAnim)
        .Field("_fishingFloatAnimationSettings", &FishingFloat::_fishingFloatAnimationSettings)
        .Field("_waterObject", &FishingFloat::_waterObject)
        .Operation("CheckSurface", &FishingFloat::CheckSurface);

    // A plain record held by the controller; registered so its state can be read by field name.
    r.RegisterRecord<FishingFloatPathfinder>("FishingFloatPathfinder")
        .Field("_pathData", &FishingFloatPathfinder::_pathData)
        .Field("_initizlizePath", &FishingFloatPathfinder::_initizlizePath)
        .Field("_smoothedDirection", &FishingFloatPathfinder::_smoothedDirection)
        .Field("_savedPathData", &FishingFloatPathfinder::_savedPathData)
        .Field("_isFirstPathSaved", &FishingFloatPathfinder::_isFirstPathSaved)
        .Field("isOnce", &FishingFloatPathfinder::isOnce);

    r.RegisterComponent<FovCameraController>("FovCameraController")
        .Field("fovTransitionDuration", &FovCameraController::fovTransitionDuration)
        .Field("isChangingFOV", &FovCameraController::isChangingFOV)
        .Field("targetFOV", &FovCameraController::targetFOV)
        .Field("transitionTime", &FovCameraController::transitionTime)
        .Operation("SetFOVSmoothly", &FovCameraController::SetFOVSmoothly);
}

}  // namespace Reelcraft::Fishing
