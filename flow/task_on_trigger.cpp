/*
 * Filters entries by tag and mode, then on the first match advances the task list, plays the
 * pickup sound and shows the confetti. Each of the three is optional: a missing one skips its own
 * step and leaves the others running.
 */
#include "flow/task_on_trigger.h"

#include "audio/sounds_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "flow/scene_helpers.h"
#include "flow/task_controller.h"

void TaskOnTrigger::OnTriggerEnter(engine::Collider& other) {
    if (TaskDone) return;
    const engine::Object& toucher = other.object();
    const bool counts =
        (toucher.CompareTag("Finish") && !StoryMode) || (toucher.CompareTag("Player") && StoryMode);
    if (!counts) return;
    if (TaskController* tasks = TaskController::instance.Get()) tasks->TaskUpdate(0);
    if (SoundsManager* sounds = LiveSoundsManager())
        if (engine::AudioSource* pickup = sounds->PickupSound.Get()) pickup->Play();
    menu_steps::SetActive(Confettis, true);
    // Set even when no task controller was there to advance, so the trigger is spent either way.
    TaskDone = true;
}

void TaskOnTrigger::Describe(engine::TypeBuilder<TaskOnTrigger>& b) {
    b.State("TaskDone", &TaskOnTrigger::TaskDone);
    REELCRAFT_FIELD(b, StoryMode);
    REELCRAFT_FIELD(b, Confettis);
}
