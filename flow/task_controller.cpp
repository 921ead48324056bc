/*
 * Counts tasks from 1 and swaps the visible panel behind a fade. Both advance calls raise the
 * count at once but put off the swap, and ShowCurrentTask reads the count only when it runs, so
 * two quick advances both end on the panel of the final count. Tween callbacks carry handles
 * instead of raw pointers, since the controller or the image can be destroyed during a fade.
 */
#include "flow/task_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "flow/scene_helpers.h"

void TaskController::OnStart() {
    if (!instance.Get()) instance = this;
    Tasks.clear();
    for (engine::Object* child : object().children()) Tasks.emplace_back(child);
    // Makes task 1 current (0 becomes 1) without touching any panel.
    ++CurrentTaskNumber;
}

void TaskController::OnDestroy() {
    // A second controller going away must not clear the first one's registration.
    if (instance.Get() == this) instance = nullptr;
}

void TaskController::TaskUpdate(int /*TaskNum*/) {
    engine::LogInfo("task updated called");
    ++CurrentTaskNumber;
    engine::Image* fader = Fader.Get();
    if (!fader) {
        StartRoutine(ShowTaskAfterPause());
        return;
    }
    const engine::Ref<TaskController> self(this);
    const engine::Ref<engine::Image> image(fader);
    // The fade back starts the swap routine, so the panel changes 0.1 s into it. If either object
    // is gone when the image reaches full cover, the swap is dropped.
    engine::DoFade(*fader, 1, kFadeSeconds).OnComplete([self, image] {
        engine::Image* faderNow = image.Get();
        TaskController* controller = self.Get();
        if (!faderNow || !controller) return;
        engine::DoFade(*faderNow, 0, kFadeSeconds).OnStart([self] {
            if (TaskController* c = self.Get()) c->StartRoutine(c->ShowTaskAfterPause());
        });
    });
}

engine::Routine TaskController::ShowTaskAfterPause() {
    engine::LogInfo("task updated");
    co_await engine::WaitSeconds{kPanelPause};
    ShowCurrentTask();
}

void TaskController::TaskUpdateWithDelay(float delay) {
    engine::LogInfo("task updated called");
    ++CurrentTaskNumber;
    engine::LogInfo("task updated");
    StartRoutine(FadeAfterDelay(delay));
}

engine::Routine TaskController::FadeAfterDelay(float delay) {
    co_await engine::WaitSeconds{delay};
    engine::Image* fader = Fader.Get();
    if (!fader) {
        ShowCurrentTask();
        co_return;
    }
    const engine::Ref<TaskController> self(this);
    const engine::Ref<engine::Image> image(fader);
    // Unlike TaskUpdate, this swaps at full cover, before the fade back begins, and still swaps
    // when the image is gone.
    engine::DoFade(*fader, 1, kFadeSeconds).OnComplete([self, image] {
        if (TaskController* c = self.Get()) c->ShowCurrentTask();
        if (engine::Image* faderNow = image.Get()) engine::DoFade(*faderNow, 0, kFadeSeconds);
    });
}

void TaskController::ShowCurrentTask() {
    if (Tasks.empty()) return;
    const int count = static_cast<int>(Tasks.size());
    if (CurrentTaskNumber > count && !warnedPastLastPanel) {
        engine::LogWarning("TaskController: task " + std::to_string(CurrentTaskNumber) +
                           " has no panel; the last panel stays shown");
        warnedPastLastPanel = true;
    }
    // With 3 panels, count 2 shows index 1, and count 5 is clamped to 3 and shows index 2. The
    // early return on an empty list keeps the clamp bounds in order.
    const int shown = std::clamp(CurrentTaskNumber, 1, count) - 1;
    // Nothing records which panel is showing, so all are hidden first.
    for (const engine::Ref<engine::Object>& task : Tasks) menu_steps::SetActive(task, false);
    menu_steps::SetActive(Tasks[shown], true);
}

void TaskController::Describe(engine::TypeBuilder<TaskController>& b) {
    b.State("Tasks", &TaskController::Tasks);
    REELCRAFT_FIELD(b, Fader);
    b.State("CurrentTaskNumber", &TaskController::CurrentTaskNumber);
    b.Operation("TaskUpdate", &TaskController::TaskUpdate);
    b.Operation("TaskUpdateWithDelay", &TaskController::TaskUpdateWithDelay);
}
