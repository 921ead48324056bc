#pragma once
// In the gameplay scene: shows the rod equipped in the rod store ("EquipedItem"). The rods are
// visual variants; all start inactive and only the equipped one is switched on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class ActiveSelectedRod : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ActiveSelectedRod>& b);

    std::vector<engine::Ref<engine::Object>> Rods;

    void OnStart() override;
};
