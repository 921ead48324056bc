/*
 * A trigger touch starts a shrink tween, and the tween's completion, not the touch, counts the
 * patch. Reaching the total counted at start notifies the task list.
 */
#include "scene_components/broom.h"

#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_builder.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "flow/task_controller.h"

void Broom::OnStart() {
    const engine::Object* container = GarbageContainer.Get();
    // Without a container the total is 0, and PatchSwept then returns at once.
    totalPatches = container ? static_cast<int>(container->childCount()) : 0;
}

void Broom::OnTriggerEnter(engine::Collider& other) {
    if (!other.object().CompareTag("Trash")) return;
    // Disabled before the shrink starts, so the same patch cannot trigger again and count twice.
    other.SetEnabled(false);
    // The tween outlasts this call, so it holds a reference that can be checked in case the broom
    // is gone by then.
    const engine::Ref<Broom> self(this);
    engine::DoScale(other.object().transform(), engine::Vector3::Zero(), kShrinkSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (Broom* broom = self.Get()) broom->PatchSwept();
        });
}

void Broom::PatchSwept() {
    if (Progress >= totalPatches) return;
    ++Progress;
    if (engine::Image* fill = ProgressFillImg.Get())
        engine::DoFillAmount(*fill, fill->fillAmount() + ProgressVal, kFillSeconds);
    // With 3 patches only the third call gets past this line; a fourth stops at the first check,
    // so the task advances once.
    if (Progress != totalPatches) return;
    if (TaskController* tasks = taskController.Get()) tasks->TaskUpdateWithDelay(kTaskDelay);
}

void Broom::Describe(engine::TypeBuilder<Broom>& b) {
    b.State("totalPatches", &Broom::totalPatches);
    b.State("Progress", &Broom::Progress);
    REELCRAFT_FIELD(b, GarbageContainer);
    REELCRAFT_FIELD(b, taskController);
    REELCRAFT_FIELD(b, ProgressFillImg);
    REELCRAFT_FIELD(b, ProgressVal);
}
