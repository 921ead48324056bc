/*
 * Runs a fishing rod: the load on its line, its bend towards the float and the curve of the drawn
 * line. Each update raises the ready event if the float has gone, then eases the bend and redraws
 * the line. The load is worked out separately, when CalculateLineLoad is called with the reel
 * input; it shares _lineStatus with the drawing code, which keeps the line length there. A line
 * held at full load for too long ends the fishing through the scene's FishingSystem.
 */
#include "fishing/rod/fishing_rod.h"

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/runtime/world.h"
#include "fishing/fishing_system.h"
#include "fishing/loot_data/fishing_loot_data.h"
#include "fishing/rod/line_curve.h"
#include "fishing/rod/line_load.h"
#include "fishing_scene/fov_camera_controller.h"
#include "fishing_scene/sequential_activator.h"

namespace Reelcraft::Fishing::Rod {

namespace {

// While this is true, no overload time builds up. Without an activator the answer is false and
// overload counts as usual.
bool FishIsInSafeHand() {
    if (auto* sequencer = SequentialActivator::instance.Get()) return sequencer->FishIsInSafeHand;
    return false;
}

// The share of the remaining gap to close in this frame. The clamp stops a long frame from
// overshooting: at rate 14, any frame longer than about 0.07 s lands exactly on the target.
float SmoothingFraction(float rate, float dt) {
    return engine::Clamp01(rate * dt);
}

}  // namespace

// A missing attachment disables the component but does not return, so the animator and renderer
// are still looked up.
void FishingRod::OnCreate() {
    if (!_line._lineAttachment) {
        engine::LogError("Please add a fishing line attachment!");
        SetEnabled(false);
    }
    _animator = GetComponent<engine::Animator>();
    _fishingLineRenderer = GetComponent<engine::LineRenderer>();
    ApplyLineLook();
}

void FishingRod::OnUpdate() {
    const bool hasFloat = static_cast<bool>(_fishingFloat);
    // Raised once, on the first update after the float is gone, whatever removed it; hadFloat_
    // remembers the previous update.
    if (hadFloat_ && !hasFloat) _onReadyToCast.Raise();
    hadFloat_ = hasFloat;
    CalculateBend();
    FishingLine();
}

// Advances the load by one frame, so it is meant to be called once per frame. The result refers to
// the rod's own status and not to a copy: later changes show through it.
Line::FishingLineStatus& FishingRod::CalculateLineLoad(bool attractInput, float lootWeight,
                                                       int lootTier) {
    // Warns once per rod, since a bad tier would otherwise fill the log every frame.
    if (!LootData::IsValidTier(lootTier) && !loggedBadTier_) {
        engine::LogWarning("Loot tier " + std::to_string(lootTier) +
                           " is outside Common to Legendary; the nearest tier is used.");
        loggedBadTier_ = true;
    }
    const int tier = LootData::TierIndex(lootTier);
    const float dt = world().time().deltaTime;
    const float angle = LoadAngle();
    auto& status = _lineStatus;

    if (attractInput) {
        const float w = LootWeightFactor(lootWeight, tier);
        // Grows with the angle: with a factor of 2, 60 degrees and a 0.02 s frame it adds 2 * 60 *
        // 0.02 * 0.25 = 0.6. A float straight ahead adds nothing.
        status._currentLineLoad += w * angle * dt * 0.25f;
        if (status._currentLineLoad > status._maxLineLoad)
            status._currentLineLoad = status._maxLineLoad;
    } else {
        // Overload must be continuous: a single frame without reeling starts the count again.
        status._currentOverLoad = 0;
        status._currentLineLoad -= 5.0f * dt;
        if (status._currentLineLoad < 0.0f) status._currentLineLoad = 0;
    }

    // Exact comparison works because the clamp above assigns the maximum itself.
    if (status._currentLineLoad == status._maxLineLoad && !FishIsInSafeHand()) {
        status._currentOverLoad += dt;
        if (status._currentOverLoad >= status._overLoadDuration) {
            // An unbreakable line is not marked as broken, but the request to stop fishing is made
            // either way.
            if (_isLineBreakable) status._isLineBroken = true;
            StopFishingAfterOverload();
        }
    }

    status._attractFloatSpeed = CalculateAttractSpeed(angle, _angleRange, status._currentLineLoad,
                                                      status._maxLineLoad, _baseAttractSpeed, tier);
    return status;
}

// Acts only when the scene has exactly one controller. With several it cannot tell which one owns
// this rod, so it warns and stops none; with none it does nothing.
void FishingRod::StopFishingAfterOverload() {
    controllers_.clear();
    world().FindObjectsOfType<FishingSystem>(controllers_);
    if (controllers_.size() >= 2) {
        engine::LogWarning(
            "There is more than one object on the scene containing the Fishing System component. "
            "Please remove the other components containing Fishing System!");
    } else if (controllers_.size() == 1) {
        FishingSystem* controller = controllers_.front();
        // The pointer is already copied, so the shared list can be emptied before the call; a
        // nested call may then refill it without harm.
        controllers_.clear();
        controller->ForceStopFishing();
    }
    controllers_.clear();
}

// Clears the load values and the catch. _isLineBroken stays as it is, and the line length is reset
// by FishingLine once the float is gone.
void FishingRod::FinishFishing() {
    _lineStatus._attractFloatSpeed = 0;
    _lineStatus._currentOverLoad = 0;
    _lineStatus._currentLineLoad = 0;
    _lootCaught = false;
}

void FishingRod::CastReady() {
    // Rod is a member here, a handle to an animator, and not the namespace; it is separate from
    // _animator.
    if (auto* animator = Rod.Get()) animator->SetBool("Cast", true);
    if (auto* fov = FovCameraController::instance.Get()) fov->SetFOVSmoothly(66);
    if (auto* controller = FishingSystem::instance.Get()) controller->hasCaught = false;
}

// Degrees between the rod's forward direction and the float, capped at the upper end of
// _angleRange: with a limit of 90, 120 counts as 90. Without a float it is 0, so reeling adds no
// load.
float FishingRod::LoadAngle() const {
    const engine::Object* fishingFloat = _fishingFloat.Get();
    if (!fishingFloat) return 0;
    const engine::Vector3 d = fishingFloat->transform().position() - transform().position();
    const float angle = engine::Angle(d, transform().forward());
    return angle > _angleRange.y ? _angleRange.y : angle;
}

// The target stays at zero unless a catch is on an unbroken line. Easing runs in every case, so
// the rod straightens gradually after a catch instead of snapping back.
void FishingRod::CalculateBend() {
    engine::Vector2 target{0, 0};
    const engine::Object* fishingFloat = _fishingFloat.Get();
    if (!_lineStatus._isLineBroken && fishingFloat && _lootCaught) {
        target = RemapAngleToBend(
            CalculateAngles(fishingFloat->transform().position(), transform().position()),
            _angleRange);
    }
    // With a 0.02 s frame k is 0.28, so a bend going from 0 to 1 reads 0.28, then 0.48.
    const float k = SmoothingFraction(14.0f, world().time().deltaTime);
    _smoothedBend.x += (target.x - _smoothedBend.x) * k;
    _smoothedBend.y += (target.y - _smoothedBend.y) * k;
    if (auto* animator = _animator.Get()) {
        animator->SetFloat("HorizontalBend", _smoothedBend.x);
        animator->SetFloat("VerticalBend", _smoothedBend.y);
    }
}

// Subtracting 90 centres the angles: a float straight ahead gives 0 on both axes, and one directly
// to the right gives -90 horizontally.
engine::Vector2 FishingRod::CalculateAngles(engine::Vector3 floatPosition,
                                            engine::Vector3 position) const {
    const engine::Vector3 d = floatPosition - position;
    // Angle() is 0 for a degenerate vector, which makes that component -90.
    return {engine::Angle(d, transform().right()) - 90.0f,
            engine::Angle(d, transform().up()) - 90.0f};
}

// Maps the range onto 1 to -1, with the sign reversed. For -90 to 90, an angle of -90 gives 1, 0
// gives 0 and 45 gives -0.5. Both axes use the same range.
engine::Vector2 FishingRod::RemapAngleToBend(engine::Vector2 angle, engine::Vector2 angleRange) {
    // An empty range would divide by zero below.
    if (angleRange.x == angleRange.y) return {1, 1};
    const float span = angleRange.y - angleRange.x;
    const float tx = engine::Clamp01((angle.x - angleRange.x) / span);
    const float ty = engine::Clamp01((angle.y - angleRange.x) / span);
    return {1.0f - 2.0f * tx, 1.0f - 2.0f * ty};
}

int FishingRod::CalculateLineResolution(float distance, engine::Vector2 resolutionRange) {
    return LineResolution(distance, resolutionRange);
}

engine::Vector3 FishingRod::CalculatePointOnCurve(float t, engine::Vector3 attachmentPosition,
                                                  engine::Vector3 floatPosition, bool lootCaught,
                                                  float simulateGravity) {
    // Smoothed once per evaluated point, so a line with more points settles faster.
    const float target = lootCaught ? 0.0f : simulateGravity;
    // Comes before the early returns, so the two end points advance the smoothing too.
    _smoothedSimGravity +=
        (target - _smoothedSimGravity) * SmoothingFraction(2.0f, world().time().deltaTime);
    // The ends are returned as given, so the line meets the rod and the float without rounding
    // error.
    if (t == 0.0f) return attachmentPosition;
    if (t == 1.0f) return floatPosition;
    // The control point sits above or below the midpoint: negative gravity makes the line sag, and
    // after a catch the offset eases to 0 and the line pulls straight.
    const engine::Vector3 middle =
        (attachmentPosition + floatPosition) * 0.5f + engine::Vector3::Up() * _smoothedSimGravity;
    return CalculateBezier(attachmentPosition, middle, floatPosition, t, floatPosition);
}

engine::Vector3 FishingRod::CalculateBezier(engine::Vector3 p0, engine::Vector3 p1,
                                            engine::Vector3 p2, float t,
                                            engine::Vector3 floatPosition) {
    return LineBezier(p0, p1, p2, t, floatPosition);
}

float FishingRod::CalculateAttractSpeed(float angle, engine::Vector2 angleRange,
                                        float currentLineLoad, float maxLineLoad,
                                        float baseAttractSpeed, int lootTier) {
    // Clamping a tier twice is harmless, as 0 to 4 come back unchanged; this also lets a caller
    // pass a raw tier.
    return AttractSpeed(angle, angleRange, currentLineLoad, maxLineLoad, baseAttractSpeed,
                        LootData::TierIndex(lootTier));
}

float FishingRod::CalculateAttractBonus(float currentLineLoad, float maxLineLoad, int lootTier) {
    return AttractBonus(currentLineLoad, maxLineLoad, LootData::TierIndex(lootTier));
}

// Measures the line and redraws it from the attachment to the float. The length is stored before
// the resolution is checked, so it stays current even when nothing can be drawn.
void FishingRod::FishingLine() {
    engine::Object* fishingFloat = _fishingFloat.Get();
    engine::Object* attachment = _line._lineAttachment.Get();
    if (_lineStatus._isLineBroken || !fishingFloat || !attachment) {
        // No line is out, whatever took the float away: the next cast must not be pulled back
        // by the length of the last one.
        _lineStatus._currentLineLength = 0;
        SetLinePointCount(0);
        return;
    }
    const engine::Vector3 a = attachment->transform().position();
    const engine::Vector3 f = fishingFloat->transform().position();
    const float distance = engine::Distance(a, f);
    _lineStatus._currentLineLength = distance;

    const int n = CalculateLineResolution(distance, _line._resolutionRange);
    if (n < 2) {
        // A polyline needs both ends; t = i / (n - 1) has no meaning below two points.
        if (!loggedBadResolution_) {
            engine::LogError("The fishing line resolution gives " + std::to_string(n) +
                             " points; a line needs at least 2 and is not drawn.");
            loggedBadResolution_ = true;
        }
        // Removes the points left from an earlier frame.
        SetLinePointCount(0);
        return;
    }
    // The count goes first so that every index set below exists.
    SetLinePointCount(n);
    const float last = static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i) {
        // For n = 5, t runs 0, 0.25, 0.5, 0.75, 1. The last value is exactly 1, which the
        // end-point test relies on.
        const engine::Vector3 p = CalculatePointOnCurve(static_cast<float>(i) / last, a, f,
                                                        _lootCaught, _line._simulateGravity);
        SetLinePoint(i, i == 0 ? a : p);
    }
}

// ---- the line renderer -------------------------------------------------------------------------

void FishingRod::ApplyLineLook() {
    // Called from OnCreate, so a colour or width changed later does not reach the renderer by
    // itself.
    engine::LineRenderer* line = _fishingLineRenderer.Get();
    if (!line) return;
    line->startColor = _line._color;
    line->endColor = _line._color;
    line->startWidth = _line._width;
    line->endWidth = _line._width;
}

void FishingRod::SetLinePointCount(int count) {
    // The renderer is optional: without one the length is still tracked.
    if (auto* line = _fishingLineRenderer.Get()) line->SetPositionCount(count);
}

void FishingRod::SetLinePoint(int index, engine::Vector3 position) {
    if (auto* line = _fishingLineRenderer.Get()) line->SetPosition(index, position);
}

void FishingRod::Describe(engine::TypeBuilder<FishingRod>& b) {
    REELCRAFT_FIELD(b, Rod);
    REELCRAFT_FIELD(b, _line);
    REELCRAFT_FIELD(b, _lineStatus);
    REELCRAFT_FIELD(b, _isLineBreakable);
    REELCRAFT_FIELD(b, _baseAttractSpeed);
    REELCRAFT_FIELD(b, _angleRange);
    REELCRAFT_FIELD(b, _showDebugOption);
    REELCRAFT_FIELD(b, _onReadyToCast);
    // Running values are exposed as state, apart from the fields above that a scene fills in.
    b.State("_fishingFloat", &FishingRod::_fishingFloat);
    b.State("_lootCaught", &FishingRod::_lootCaught);
    b.State("_smoothedSimGravity", &FishingRod::_smoothedSimGravity);
    b.State("_smoothedBend", &FishingRod::_smoothedBend);
    // Operations can be called by name with JSON arguments.
    b.Operation("CalculateLineLoad", &FishingRod::CalculateLineLoad);
    b.Operation("CastReady", &FishingRod::CastReady);
    b.Operation("LootCaught", &FishingRod::LootCaught);
    b.Operation("FinishFishing", &FishingRod::FinishFishing);
}

}  // namespace Reelcraft::Fishing::Rod
