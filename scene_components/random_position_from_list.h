#pragma once
// Moves its target to one of several spots, drawn at start. The last index drawn is shared by
// every such component, so two in one scene never take the same index one after the other.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class RandomPositionFromList : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RandomPositionFromList>& b);

    static inline int previousIndex = -1;

    engine::Ref<engine::Object> targetObject;
    std::vector<engine::Ref<engine::Object>> objectsList;

    void OnStart() override;
};
