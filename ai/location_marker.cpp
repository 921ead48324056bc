/*
 * Creates a HUD marker from a template and, on each physics step, moves it to the owner's
 * projected screen position, held within the screen edges. Start-up finds the marker's parts and
 * shows them; after that they are reached through references that may be empty, so each use checks
 * first. Within a step, visibility and health are settled before position and distance text, and
 * those last two are written even while the marker is hidden. The sequencer, fishing system and
 * manager are looked up through static instances at each use, so any of them may be absent.
 */
#include "ai/location_marker.h"

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fishing/fishing_system.h"
#include "fishing_scene/sequential_activator.h"
#include "flow/game_manager.h"

namespace {
// Gives null rather than reading past the end when the template has too few children.
engine::Object* ChildAt(engine::Object& parent, size_t index) {
    return index < parent.children().size() ? parent.children()[index] : nullptr;
}

// Lower bound first, as the marker has always been placed.
float ClampLowFirst(float v, float lo, float hi) {
    // The order decides the result when lo exceeds hi, as on a screen narrower than the marker
    // plus its margin: v = 60 with lo 95 and hi 50 gives 95. std::clamp has no defined result for
    // such bounds.
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
}  // namespace

// Without a sequencer the fish counts as spent (health 0).
void LocationMarker::OnStart() {
    const SequentialActivator* sequencer = SequentialActivator::instance.Get();
    // Replaces whatever maxHealth was set to before, so a full bar means the sequencer's health at
    // this moment.
    maxHealth = sequencer ? sequencer->FishHealth : 0.0f;
    gameManager* manager = gameManager::instance.Get();
    engine::Object* hud = manager ? manager->hud.Get() : nullptr;
    if (!hud || !mapTemplate.IsSet()) return;
    engine::Object* made = world().Instantiate(mapTemplate, hud);
    if (!made) return;
    marker_ = made;
    img = made->GetComponent<engine::Image>();
    // Child order is the contract with the template: child 0 carries the distance text, child 1
    // the health fill.
    if (engine::Object* first = ChildAt(*made, 0)) Meter = first->GetComponent<engine::Text>();
    if (engine::Object* second = ChildAt(*made, 1))
        healthFillImage = second->GetComponent<engine::Image>();
    // An OnEnable that ran before this point found no parts and did nothing, so the set-up is
    // needed here too.
    SetUp();
}

void LocationMarker::OnEnable() {
    SetUp();
}

void LocationMarker::SetUp() {
    engine::Image* image = img.Get();
    engine::Text* meter = Meter.Get();
    if (!image || !meter) return;
    image->object().SetActive(true);
    if (engine::Camera* camera = engine::Camera::Main(world())) targets = &camera->object();
    SetShown(true);
    image->ApplyNativeSize();
}

void LocationMarker::SetShown(bool shown) {
    if (engine::Image* image = img.Get()) image->object().SetActive(shown);
    if (engine::Text* meter = Meter.Get()) meter->object().SetActive(shown);
}

void LocationMarker::OnPhysicsStep() {
    engine::Camera* camera = engine::Camera::Main(world());
    engine::Image* image = img.Get();
    if (!camera || !image) return;
    engine::RectTransform* rect = image->object().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float w = rect->pixelAdjustedWidth();
    const float h = rect->pixelAdjustedHeight();
    const int screenW = world().platform().screenWidth;
    const auto W = static_cast<float>(screenW);
    const auto H = static_cast<float>(world().platform().screenHeight);
    const engine::Vector3 position = transform().position();
    const engine::Transform& eye = camera->transform();
    const engine::Vector3 s = camera->WorldToScreenPoint(position);
    image->object().transform().SetLocalScale(engine::Vector3::One());

    const float minX = (w + kEdgeMargin) * 0.5f;
    const float maxX = W - minX;
    const float minY = h * 0.5f;
    const float maxY = H + kTopAllowance - minX;  // measured from minX, as it always was
    float x = s.x + offSet.x;
    const float y = s.y + offSet.y;
    // A negative dot product means the object is behind the camera, where a perspective projection
    // comes out mirrored. So x jumps to the edge across from it: on a screen 1000 wide, 200 goes
    // to maxX and 700 to minX. y keeps its projected value.
    if (engine::Dot(position - eye.position(), eye.forward()) < 0)
        x = x < static_cast<float>(screenW / 2) ? maxX : minX;

    // Without a sequencer: not in the safe hand, health 0; without a controller: no catch.
    const SequentialActivator* sequencer = SequentialActivator::instance.Get();
    const Reelcraft::Fishing::FishingSystem* fishing =
        Reelcraft::Fishing::FishingSystem::instance.Get();
    const float distance = engine::Distance(position, eye.position());
    // The first match wins: safe hand, then nearness, then a catch. A far object without a catch
    // matches none, so visibility and bar stay as they were.
    if (sequencer && sequencer->FishIsInSafeHand) {
        SetShown(false);
    } else if (distance < kHideWithin) {
        SetShown(false);
    } else if (fishing && fishing->_advanced._caughtLoot) {
        SetShown(true);
        UpdateHealthFromExternalSource(sequencer ? sequencer->FishHealth : 0.0f);
    }

    rect->SetScreenPosition({ClampLowFirst(x, minX, maxX), ClampLowFirst(y, minY, maxY)});
    const int metres = static_cast<int>(distance);  // truncated
    // The text is rebuilt only when the whole metre changes: moving from 12.7 to 12.1 writes
    // nothing. The starting value of -1 makes even a distance of 0 count as a change.
    if (engine::Text* meter = Meter.Get(); meter && metres != shownMetres_) {
        shownMetres_ = metres;
        meterText_ = std::to_string(metres);
        meterText_ += " M";
        meter->SetText(meterText_);
    }
}

// With no full health to measure against the bar is empty.
void LocationMarker::UpdateHealthFromExternalSource(float externalHealth) {
    engine::Image* fill = healthFillImage.Get();
    if (!fill) return;
    // Also keeps the division below away from zero.
    if (maxHealth <= 0) {
        fill->SetFillAmount(0);
        return;
    }
    // Clamping before dividing keeps the fill between 0 and 1.
    fill->SetFillAmount(ClampLowFirst(externalHealth, 0, maxHealth) / maxHealth);
}

// A float is made at every cast and destroyed after it: its marker goes with it. The component
// going on its own leaves the marker where it is, as disabling it does.
void LocationMarker::OnDestroy() {
    if (!object().IsDestroyed()) return;
    if (engine::Object* made = marker_.Get()) world().Destroy(made);
}

void LocationMarker::Describe(engine::TypeBuilder<LocationMarker>& b) {
    REELCRAFT_FIELD(b, mapTemplate);
    REELCRAFT_FIELD(b, offSet);
    REELCRAFT_FIELD(b, maxHealth);
    b.State("img", &LocationMarker::img);
    b.State("targets", &LocationMarker::targets);
    b.State("Meter", &LocationMarker::Meter);
    b.State("healthFillImage", &LocationMarker::healthFillImage);
    b.Operation("UpdateHealthFromExternalSource", &LocationMarker::UpdateHealthFromExternalSource);
}
