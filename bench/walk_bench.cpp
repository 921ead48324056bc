// One headless frame of the lakeside walk 09_StoryMode with the angler walking: the character
// controller's move and the gravity box test in each physics step, the follow and first-person
// cameras, the interaction sphere overlap, the signpost boards, the hand IK pass and the
// interface with a finger on the stick.
#include <benchmark/benchmark.h>

#include "angler/character_movement.h"
#include "bench/world_frames.h"
#include "engine/runtime/world.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/rect_transform.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_WalkFrame(benchmark::State& state) {
    engine::World world;
    if (!world.LoadSceneNow("09_StoryMode")) {
        state.SkipWithError("09_StoryMode did not load");
        return;
    }
    engine::Object* angler = world.FindByPath("Angler");
    engine::Object* stickObject = world.FindByPath("Canvas/Stick");
    auto* movement =
        angler ? angler->GetComponent<Reelcraft::Example::CharacterMovement>() : nullptr;
    auto* stick = stickObject ? stickObject->GetComponent<engine::OnScreenStick>() : nullptr;
    if (!movement || !stick) {
        state.SkipWithError("09_StoryMode lacks its walking angler or stick");
        return;
    }
    // First person, so both cameras work: a finger holds the stick ahead while the look turns
    // the angler, and it walks a circle of about 1.4 m radius on the hill for as long as it runs.
    movement->ChangeCamera();
    const engine::RectLayout layout = engine::LayoutOf(*stickObject);
    const engine::Vector2 centre = layout.ScreenRect().center();
    world.input().SetTouches({{0,
                               {centre.x, centre.y + stick->radius * layout.scale.y},
                               {},
                               engine::TouchPhase::Began}});
    world.input().SetAxis("Mouse X", 1);
    world.RunSeconds(3.0f, kDt);  // every buffer has grown by now
    bench::StepWorldFrames(state, world);
    if (movement->moveInput().y < 0.99f) state.SkipWithError("the stick let go");
}
BENCHMARK(BM_WalkFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
