#pragma once
// The multiplier a zone of the level complete dialog's bar gives the pointer that enters it.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class Xvalue : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Xvalue>& b);

    int multiplier = 0;
};
