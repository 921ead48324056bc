#pragma once
// The rod: owns the line's state, computes the line load while a loot is hooked, breaks the line,
// bends the rod towards a hooked float and draws the line from the rod tip to the float.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"
#include "fishing/line/fishing_line_status.h"
#include "fishing/rod/fishing_line_settings.h"

namespace engine {
class Animator;
class LineRenderer;
}  // namespace engine

namespace Reelcraft::Fishing {
class FishingSystem;
}

namespace Reelcraft::Fishing::Rod {

class FishingRod : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<FishingRod>& b);

    engine::Ref<engine::Animator> Rod;
    FishingLineSettings _line;
    Line::FishingLineStatus _lineStatus;
    bool _isLineBreakable = true;
    float _baseAttractSpeed = 5;
    engine::Vector2 _angleRange{-110, 110};
    bool _showDebugOption = false;
    engine::Ref<engine::Object> _fishingFloat;
    bool _lootCaught = false;
    // Raised in the first frame after the rod has lost its float (landed, reeled in, stopped or
    // destroyed): the attempt is over and the rod is ready for the next cast. Scenes bind
    // CastReady to it.
    engine::Event _onReadyToCast;

    // Called each frame of a fight by the reel step; returns the updated line state.
    Line::FishingLineStatus& CalculateLineLoad(bool attractInput, float lootWeight, int lootTier);
    void LootCaught(bool value) { _lootCaught = value; }
    void FinishFishing();
    void CastReady();

    void CalculateBend();
    engine::Vector2 CalculateAngles(engine::Vector3 floatPosition, engine::Vector3 position) const;
    static engine::Vector2 RemapAngleToBend(engine::Vector2 angle, engine::Vector2 angleRange);
    void FishingLine();
    static int CalculateLineResolution(float distance, engine::Vector2 resolutionRange);
    engine::Vector3 CalculatePointOnCurve(float t, engine::Vector3 attachmentPosition,
                                          engine::Vector3 floatPosition, bool lootCaught,
                                          float simulateGravity);
    static engine::Vector3 CalculateBezier(engine::Vector3 p0, engine::Vector3 p1,
                                           engine::Vector3 p2, float t,
                                           engine::Vector3 floatPosition);
    static float CalculateAttractSpeed(float angle, engine::Vector2 angleRange,
                                       float currentLineLoad, float maxLineLoad,
                                       float baseAttractSpeed, int lootTier);
    static float CalculateAttractBonus(float currentLineLoad, float maxLineLoad, int lootTier);

    engine::Vector2 smoothedBend() const { return _smoothedBend; }
    float smoothedSimGravity() const { return _smoothedSimGravity; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::LineRenderer> _fishingLineRenderer;
    float _smoothedSimGravity = 0;
    engine::Vector2 _smoothedBend{0, 0};
    bool hadFloat_ = false;

    // Broken content is reported once per rod, not every frame.
    bool loggedBadTier_ = false;
    bool loggedBadResolution_ = false;

    // Kept between overloads so the search for the controller allocates nothing in play.
    std::vector<FishingSystem*> controllers_;

    // The angle between (float - rod) and the rod's forward direction, capped at _angleRange.y.
    float LoadAngle() const;
    void StopFishingAfterOverload();
    void ApplyLineLook();
    void SetLinePointCount(int count);
    void SetLinePoint(int index, engine::Vector3 position);
};

}  // namespace Reelcraft::Fishing::Rod
