#pragma once
// A level's list of task panels (the controller's children, in order; entry n-1 is task n). Each
// advance moves to the next panel behind a fade of a full-screen image. The first controller
// started in a scene is `instance`; which panel shows at first is set in the scene.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Image;
}

class TaskController : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<TaskController>& b);

    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kPanelPause = 0.1f;

    static inline engine::Ref<TaskController> instance;

    std::vector<engine::Ref<engine::Object>> Tasks;
    engine::Ref<engine::Image> Fader;
    int CurrentTaskNumber = 0;

    // The argument is not used: every call advances by one.
    void TaskUpdate(int TaskNum);
    void TaskUpdateWithDelay(float delay);

    void OnStart() override;
    void OnDestroy() override;

private:
    bool warnedPastLastPanel = false;

    engine::Routine ShowTaskAfterPause();
    engine::Routine FadeAfterDelay(float delay);
    // Hides every panel and shows the current one (the last one once the count runs past it).
    void ShowCurrentTask();
};
