#pragma once
// A chain of checkpoints (the children of a container), one shown at a time. Reaching the last
// logs "Level Complete" and completes nothing: the level has its own goal.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class CheckPoints : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CheckPoints>& b);

    static inline engine::Ref<CheckPoints> instance;

    engine::Ref<engine::Object> Cp_Container;
    std::vector<engine::Ref<engine::Object>> Cp;
    int CP_Num = 0;

    void OnGetCP();

    void OnStart() override;
    void OnDestroy() override;
};
