#pragma once
// Sweeping: each patch tagged "Trash" the broom touches shrinks away over a second, then the
// progress bar fills by ProgressVal from where it stands; the last patch advances the task list
// half a second later.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Image;
}
class TaskController;

class Broom : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Broom>& b);

    static constexpr float kShrinkSeconds = 1;
    static constexpr float kFillSeconds = 1;
    static constexpr float kTaskDelay = 0.5f;

    int totalPatches = 0;
    int Progress = 0;
    engine::Ref<engine::Object> GarbageContainer;
    engine::Ref<TaskController> taskController;
    engine::Ref<engine::Image> ProgressFillImg;
    float ProgressVal = 0;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PatchSwept();
};
