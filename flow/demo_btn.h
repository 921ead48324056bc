#pragma once
// A button shown only the first time it ever appears: its flag is stored under its own
// object's name.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"

class DemoBtn : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DemoBtn>& b);

    void OnStart() override;
};
