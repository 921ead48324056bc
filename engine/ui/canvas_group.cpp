/*
 * Works out how nested canvas groups fade and lock an object. ResolveGroups walks up from one
 * object, while CombineGroup applies a single group to a state already known from above.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/runtime/world.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_service.h"

namespace engine {

void CanvasGroup::OnCreate() {
    UiService::Of(world()).Attach(*this);
}

// Does not look at enabled(), so callers have to leave out disabled groups themselves, as
// ResolveGroups does. Alpha 0.5 under 0.5 gives 0.25.
GroupState CombineGroup(const GroupState& above, const CanvasGroup& group) {
    const float alpha = Clamp01(group.alpha);
    if (group.ignoreParentGroups) return {alpha, group.interactable, group.blocksRaycasts};
    return {above.alpha * alpha, above.interactable && group.interactable,
            above.blocksRaycasts && group.blocksRaycasts};
}

GroupState ResolveGroups(const Object& object) {
    // Walk up, combining from the inside out, until a group that ignores its parents.
    GroupState state;
    for (const Object* o = &object; o; o = o->parent()) {
        const CanvasGroup* group = FindCanvasGroup(*o);
        // A disabled group is passed over entirely, its ignoreParentGroups included.
        if (!group || !group->enabled()) continue;
        state.alpha *= Clamp01(group->alpha);
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        // The break comes last so that the group's own values still count.
        if (group->ignoreParentGroups) break;
    }
    return state;
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& b) {
    REELCRAFT_FIELD(b, alpha);
    REELCRAFT_FIELD(b, interactable);
    REELCRAFT_FIELD(b, blocksRaycasts);
    REELCRAFT_FIELD(b, ignoreParentGroups);
    b.Operation("SetAlpha", &CanvasGroup::SetAlpha);
    b.Operation("SetInteractable", &CanvasGroup::SetInteractable);
    b.Operation("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

}  // namespace engine
