#pragma once
// Puts a given object back at the start point (a "Back to the start" button).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class CustomInputForATV : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CustomInputForATV>& b);

    engine::Ref<engine::Object> StartPosition;

    void OnReposition(engine::Ref<engine::Object> placement);
};
