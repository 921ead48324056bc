/*
 * Runs the tension meter frame by frame. Each update first measures the green zone as fill
 * fractions, then raises or lowers the bar by the reel input, and slides the zone last, so a moved
 * zone counts from the next update. A bar step picks its speed from the fill before the move and
 * its colour and combo from the fill after it, then turns the needle at a rate tied to that speed.
 * The combo grows in a routine of its own, which the colour step starts and stops.
 */
#include "fishing_scene/image_fill_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fishing/fishing_system.h"
#include "fishing_scene/countdown_timer.h"
#include "fishing_scene/triangle_wave.h"
#include "fishing_scene/ui_rotation_controller.h"

namespace {
// The needle turns this many degrees per fill unit: 500 deg/s in the zone, 800 outside.
constexpr float kNeedleFactor = 2000;
}  // namespace

void ImageFillController::OnCreate() {
    instance = engine::Ref<ImageFillController>(this);
}

// Bar bounds are read once here, so a bar resized later keeps its old ones. An empty list leaves
// activeChildImage unset, and the meter then runs without a green zone.
void ImageFillController::OnStart() {
    if (const engine::Image* bar = image.Get()) {
        if (const engine::RectTransform* rect = bar->rectTransform()) {
            leftBound = rect->rect().xMin();
            rightBound = rect->rect().xMax();
        }
    }
    const int count = static_cast<int>(possibleChildImages.size());
    if (count == 0) return;
    activeChildImage = possibleChildImages[world().random().Range(0, count)];
    if (engine::Image* zone = activeChildImage.Get()) zone->object().SetActive(true);
}

void ImageFillController::OnDestroy() {
    // Clears the shared reference only while it still names this meter; a meter created later may
    // have taken it over.
    if (instance.id() == entityId()) instance.Reset();
}

void ImageFillController::OnUpdate() {
    CalculateGreenRangeFromChild();
    const Reelcraft::Fishing::FishingSystem* system = fishingSystem.Get();
    if (system && system->_attractInput) {
        // Runs on the first held frame only. The fill is set to half before IncrementFill below,
        // so with half inside the zone that frame ends at 0.5 + 0.25 * deltaTime.
        if (!firstInputReceived) {
            if (engine::Image* bar = image.Get()) bar->SetFillAmount(0.5f);
            firstInputReceived = true;
            if (CountdownTimer* countdown = CountdownTimer::instance.Get())
                countdown->FishingStart = true;
            if (!oneTimeForUi) {
                if (engine::Object* container = FillContainer.Get()) container->SetActive(true);
                oneTimeForUi = true;
            }
        }
        IncrementFill();
    } else if (firstInputReceived) {
        DecrementFill();
    }
    if (moveChildImage) MoveChildImage();
}

// Null means the caller must skip its step: UpdateFillSpeed and UpdateImageColor use the image
// without checking it.
engine::Image* ImageFillController::Bar() {
    engine::Image* bar = image.Get();
    if (!bar && !warnedNoBar_) {
        warnedNoBar_ = true;
        engine::LogWarning("The tension meter has no bar image; the meter does not move.");
    }
    return bar;
}

void ImageFillController::IncrementFill() {
    engine::Image* bar = Bar();
    if (!bar) return;
    UpdateFillSpeed();
    const float fill = bar->fillAmount();
    // At the full end only fillSpeed is refreshed; colour and needle stay put, and the combo is
    // neither started nor stopped, so a running routine goes on counting.
    if (fill >= 1) return;
    bar->SetFillAmount(fill + fillSpeed * world().time().deltaTime);
    UpdateImageColor();
    if (UIRotationController* needle = UIRotationController::instance.Get(); needle && instance)
        needle->RotateIncrement(fillSpeed * kNeedleFactor);
}

void ImageFillController::DecrementFill() {
    engine::Image* bar = Bar();
    if (!bar) return;
    UpdateFillSpeed();
    const float fill = bar->fillAmount();
    // An empty bar likewise stops here, so StopCombo is no longer called and any combo left stays
    // as it is.
    if (fill <= 0) return;
    bar->SetFillAmount(fill - fillSpeed * world().time().deltaTime);
    UpdateImageColor();
    if (UIRotationController* needle = UIRotationController::instance.Get(); needle && instance)
        needle->RotateDecrement(fillSpeed * kNeedleFactor);
}

void ImageFillController::UpdateFillSpeed() {
    if (!activeChildImage && !warnedNoZone_) {
        warnedNoZone_ = true;
        engine::LogWarning(
            "The tension meter has no green-zone image; no part of the bar is green.");
    }
    // Overwrites fillSpeed on each step, so a value set from outside does not survive into the
    // movement.
    fillSpeed = InGreenZone(image->fillAmount()) ? kZoneFillSpeed : kOutsideFillSpeed;
}

// Both bounds belong to the zone: with 0.4 to 0.9, a fill of 0.9 is inside and 0.91 is not.
bool ImageFillController::InGreenZone(float fill) const {
    return hasGreenZone_ && minGreenRange <= fill && fill <= maxGreenRange;
}

void ImageFillController::UpdateImageColor() {
    engine::Image& bar = *image.Get();
    const float fill = bar.fillAmount();
    engine::Color target;
    // No zone is treated like a fill below it: yellow and no combo. With a zone of 0.4 to 0.9, 0.2
    // goes yellow, 0.6 green and 0.95 red.
    if (!hasGreenZone_ || fill < minGreenRange) {
        target = yellowColor;
        StopCombo();
    } else if (fill > maxGreenRange) {
        target = redColor;
        StopCombo();
    } else {
        target = greenColor;
        StartCombo();
    }
    // Blends from the current colour, so each frame covers a share of what remains: at speed 2 and
    // 60 frames a second, one thirtieth.
    bar.color = engine::Lerp(bar.color, target, colorTransitionSpeed * world().time().deltaTime);
}

// Called on each step inside the zone, so the running check keeps a single routine counting and
// lets its wait finish.
void ImageFillController::StartCombo() {
    if (comboRoutine && IsRunning(comboRoutine)) return;
    comboRoutine = StartRoutine(IncreaseCombo());
    if (engine::Text* text = ComboText.Get()) text->object().SetActive(true);
}

void ImageFillController::StopCombo() {
    if (comboRoutine && IsRunning(comboRoutine)) {
        StopRoutine(comboRoutine);
        comboRoutine = {};
        if (engine::Text* text = ComboText.Get()) text->object().SetActive(false);
    }
    // Runs on each step outside the zone, not just on leaving it: a combo of 5 is gone after five
    // steps. The check keeps the count from going negative and the log quiet at zero.
    if (comboValue > 0) {
        --comboValue;
        ShowCombo();
    }
}

engine::Routine ImageFillController::IncreaseCombo() {
    for (;;) {
        // Waits before counting, so a stay shorter than comboDelay earns nothing, and coming back
        // starts a full new wait.
        co_await engine::WaitSeconds{comboDelay};
        ++comboValue;
        ShowCombo();
    }
}

void ImageFillController::ShowCombo() {
    const std::string count = std::to_string(comboValue);
    if (engine::Text* text = ComboText.Get()) text->SetText(count + "X");
    engine::LogInfo("Combo Value: " + count);
}

float ImageFillController::FractionOfBar(float position) const {
    // On a bar from -100 to 100, position -20 gives 0.4. A bar of zero width gives 0 for both ends
    // of the zone.
    return engine::InverseLerp(leftBound, rightBound, position);
}

void ImageFillController::CalculateGreenRangeFromChild() {
    const engine::Image* zone = activeChildImage.Get();
    const engine::RectTransform* rect = zone ? zone->rectTransform() : nullptr;
    // Refreshed on each update, so losing the zone image turns the green range off even though the
    // old minimum and maximum stay stored.
    hasGreenZone_ = rect != nullptr;
    if (!rect) return;
    // The child's anchored x is read as a position in the bar's own rectangle: this holds with
    // the bar's pivot and the child's anchor both at the bar's centre, as the scene places them.
    const float x = rect->anchoredPosition.x;
    const float halfWidth = rect->rect().width * 0.5f;
    // A zone 100 wide at x = 30 spans -20 to 80, which on a bar from -100 to 100 is 0.4 to 0.9.
    minGreenRange = FractionOfBar(x - halfWidth);
    maxGreenRange = FractionOfBar(x + halfWidth);
}

void ImageFillController::MoveChildImage() {
    engine::Image* zone = activeChildImage.Get();
    engine::RectTransform* rect = zone ? zone->rectTransform() : nullptr;
    if (!rect) return;
    const float t = world().time().Now();
    // Position follows the world clock, not the moment sliding was switched on, so the zone jumps
    // to its place on the path. With the defaults, 38 s gives 76 units up from -50, which is 26.
    rect->SetAnchoredX(minX + TriangleWave(t * movementSpeed, maxX - minX));
}

const engine::Image* ImageFillController::zoneImage() const {
    return activeChildImage.Get();
}

// The routine handle, the warning flags and hasGreenZone_ are not registered; hasGreenZone_ is
// worked out anew on each update.
void ImageFillController::Describe(engine::TypeBuilder<ImageFillController>& b) {
    REELCRAFT_FIELD(b, fishingSystem);
    REELCRAFT_FIELD(b, possibleChildImages);
    b.State("activeChildImage", &ImageFillController::activeChildImage);
    REELCRAFT_FIELD(b, image);
    REELCRAFT_FIELD(b, fillSpeed);
    REELCRAFT_FIELD(b, yellowColor);
    REELCRAFT_FIELD(b, greenColor);
    REELCRAFT_FIELD(b, redColor);
    b.State("minGreenRange", &ImageFillController::minGreenRange);
    b.State("maxGreenRange", &ImageFillController::maxGreenRange);
    b.State("leftBound", &ImageFillController::leftBound);
    b.State("rightBound", &ImageFillController::rightBound);
    REELCRAFT_FIELD(b, colorTransitionSpeed);
    b.State("firstInputReceived", &ImageFillController::firstInputReceived);
    REELCRAFT_FIELD(b, FillContainer);
    REELCRAFT_FIELD(b, ComboText);
    b.State("comboValue", &ImageFillController::comboValue);
    REELCRAFT_FIELD(b, comboDelay);
    REELCRAFT_FIELD(b, moveChildImage);
    REELCRAFT_FIELD(b, minX);
    REELCRAFT_FIELD(b, maxX);
    REELCRAFT_FIELD(b, movementSpeed);
    b.State("oneTimeForUi", &ImageFillController::oneTimeForUi);
    b.Operation("IncrementFill", &ImageFillController::IncrementFill);
    b.Operation("DecrementFill", &ImageFillController::DecrementFill);
}
