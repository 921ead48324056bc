#pragma once
// Marks a presentation fish with the object revealed at the end of its presentation.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class CsFsihRef : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<CsFsihRef>& b);

    engine::Ref<engine::Object> FishRef;
};
