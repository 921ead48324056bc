#pragma once
// A delayed switch of skinned mesh renderers: each time the component is enabled it waits
// `Delay` seconds of scaled time, then enables (Active) or disables (DeActive) every renderer of
// `TargetObj`.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "scene_components/activation_status.h"

class AutoSkinnedMesh : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AutoSkinnedMesh>& b);

    Status activeStatus = Status::Active;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> TargetObj;
    float Delay = 0;

    void OnEnable() override;

private:
    engine::Routine SwitchAfterDelay();
};
