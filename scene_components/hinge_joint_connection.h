#pragma once
// Chains its children with hinges: each child's hinge joint holds the next child's body. A link
// without a joint or the next without a body is skipped.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class HingeJointConnection : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<HingeJointConnection>& b);

    std::vector<engine::Ref<engine::Object>> Objects;

    void OnStart() override;
};
