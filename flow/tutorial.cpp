/*
 * Moves on from the tutorial scene and runs timed panels whose seen flag is kept in the settings.
 * TutorialPanel does the work: it reads the flag at start, shows or hides the panel, and stores
 * the flag after the wait. The subclasses supply just the settings key.
 */
#include "flow/tutorial.h"

#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "flow/progress_keys.h"
#include "flow/scene_helpers.h"

namespace {
constexpr float kPanelSeconds = 10.0f;
}

void Tutorial::GoToNext() {
    world().LoadScene(world().activeScene().buildIndex + 1);
    world().settings().SetInt(ProgressKeys::kTutorial, 1);
}

void Tutorial::Describe(engine::TypeBuilder<Tutorial>& b) {
    b.Operation("GoToNext", &Tutorial::GoToNext);
}

void TutorialPanel::OnStart() {
    const int shown = world().settings().GetInt(key());
    // A value other than 0 or 1 leaves the panel as the scene set it.
    if (shown == 0) {
        menu_steps::SetActive(Tutorial, true);
        StartRoutine(ShowForTenSeconds());
    } else if (shown == 1) {
        menu_steps::SetActive(Tutorial, false);
    }
}

engine::Routine TutorialPanel::ShowForTenSeconds() {
    co_await engine::WaitSeconds{kPanelSeconds};
    world().settings().SetInt(key(), 1);
    menu_steps::SetActive(Tutorial, false);
}

std::string_view CarTutorial::key() const {
    return ProgressKeys::kCarTutorial;
}

void CarTutorial::Describe(engine::TypeBuilder<CarTutorial>& b) {
    // The field lives in the base class, which declares no Describe, so each subclass registers
    // it.
    b.Field("Tutorial", &CarTutorial::Tutorial);
}

std::string_view RobotTutorial::key() const {
    return ProgressKeys::kRoboTutorial;
}

void RobotTutorial::Describe(engine::TypeBuilder<RobotTutorial>& b) {
    b.Field("Tutorial", &RobotTutorial::Tutorial);
}
