#pragma once
// A fail zone: the level fails the first time an object tagged "Finish" enters its trigger.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class Death : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Death>& b);

    bool TaskDone = false;  // the fail has been reported

    void OnTriggerEnter(engine::Collider& other) override;
};
