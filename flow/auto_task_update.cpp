/*
 * Schedules one delayed call that advances the task list, then latches so that repeats do nothing.
 */
#include "flow/auto_task_update.h"

#include "engine/core/registry.h"
#include "flow/task_controller.h"

void AutoTaskUpdate::OnStart() {
    Invoke("TaskUpdateOnce", Delay);
}

void AutoTaskUpdate::TaskUpdateOnce() {
    if (IsOnce) return;
    if (TaskController* tasks = TaskController::instance.Get()) tasks->TaskUpdate(0);
    // Latched even when no controller was found, so there is one attempt in all.
    IsOnce = true;
}

void AutoTaskUpdate::Describe(engine::TypeBuilder<AutoTaskUpdate>& b) {
    REELCRAFT_FIELD(b, Delay);
    b.State("IsOnce", &AutoTaskUpdate::IsOnce);
    b.Operation("TaskUpdateOnce", &AutoTaskUpdate::TaskUpdateOnce);
}
