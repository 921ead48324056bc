#pragma once
// The tension meter: a bar that rises while the reel is held and falls once released, a green
// zone laid over it, and a combo count that grows while the bar stays inside the zone. The combo
// reached decides the tier of the fish presented after landing. Reached through `instance`.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
namespace Reelcraft::Fishing {
class FishingSystem;
}

class ImageFillController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ImageFillController>& b);

    static inline engine::Ref<ImageFillController> instance;
    // Fill units per second inside and outside the green zone.
    static constexpr float kZoneFillSpeed = 0.25f;
    static constexpr float kOutsideFillSpeed = 0.4f;

    engine::Ref<Reelcraft::Fishing::FishingSystem> fishingSystem;
    std::vector<engine::Ref<engine::Image>> possibleChildImages;

private:
    engine::Ref<engine::Image> activeChildImage;

public:
    engine::Ref<engine::Image> image;
    float fillSpeed = 0.35f;
    engine::Color yellowColor{1, 0.92156863f, 0.015686275f, 1};
    engine::Color greenColor{0, 1, 0, 1};
    engine::Color redColor{1, 0, 0, 1};

private:
    float minGreenRange = 0;
    float maxGreenRange = 1;
    float leftBound = 0;
    float rightBound = 0;

public:
    float colorTransitionSpeed = 2;
    bool firstInputReceived = false;
    engine::Ref<engine::Object> FillContainer;
    engine::Ref<engine::Text> ComboText;
    int comboValue = 0;
    float comboDelay = 0.75f;

private:
    engine::RoutineHandle comboRoutine;

public:
    bool moveChildImage = false;
    float minX = -50;
    float maxX = 50;
    float movementSpeed = 2;

private:
    bool oneTimeForUi = false;

public:
    // One rising or falling step of the bar; the frame update calls them.
    void IncrementFill();
    void DecrementFill();

    float greenRangeMin() const { return minGreenRange; }
    float greenRangeMax() const { return maxGreenRange; }
    const engine::Image* zoneImage() const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    // Broken content is reported once per meter, and only once the meter is used.
    bool warnedNoBar_ = false;
    bool warnedNoZone_ = false;
    // Without a zone image no part of the bar is green, so the combo never counts.
    bool hasGreenZone_ = false;

    engine::Image* Bar();
    void UpdateImageColor();
    void UpdateFillSpeed();
    void StartCombo();
    void StopCombo();
    engine::Routine IncreaseCombo();
    void ShowCombo();
    void CalculateGreenRangeFromChild();
    void MoveChildImage();
    float FractionOfBar(float position) const;
    bool InGreenZone(float fill) const;
};
