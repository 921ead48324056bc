#pragma once
// Advances the level's task list once when the right toucher enters its trigger: the angler
// ("Player") in story mode, a vehicle's goal collider ("Finish") otherwise.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class TaskOnTrigger : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<TaskOnTrigger>& b);

    bool TaskDone = false;
    bool StoryMode = false;
    engine::Ref<engine::Object> Confettis;

    void OnTriggerEnter(engine::Collider& other) override;
};
