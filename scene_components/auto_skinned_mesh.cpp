/*
 * Enabling starts a routine that waits and then sets one enabled state on each renderer still
 * present in the list.
 */
#include "scene_components/auto_skinned_mesh.h"

#include "engine/core/registry.h"

void AutoSkinnedMesh::OnEnable() {
    StartRoutine(SwitchAfterDelay());
}

engine::Routine AutoSkinnedMesh::SwitchAfterDelay() {
    co_await engine::WaitSeconds{Delay};
    // Without this exit, any value other than Active would fall through as false and disable the
    // renderers.
    if (activeStatus != Status::Active && activeStatus != Status::DeActive) co_return;
    const bool enable = activeStatus == Status::Active;
    for (const engine::Ref<engine::SkinnedMeshRenderer>& target : TargetObj)
        if (engine::SkinnedMeshRenderer* renderer = target.Get()) renderer->SetEnabled(enable);
}

void AutoSkinnedMesh::Describe(engine::TypeBuilder<AutoSkinnedMesh>& b) {
    REELCRAFT_FIELD(b, activeStatus);
    REELCRAFT_FIELD(b, TargetObj);
    REELCRAFT_FIELD(b, Delay);
}
