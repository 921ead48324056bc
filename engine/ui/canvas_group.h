#pragma once
// Fades and locks a whole branch of the interface. Nested groups combine: alphas multiply,
// interactable and blocksRaycasts must hold in every group up to one that ignores its parents.
#include "engine/core/component.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {

class Object;

class CanvasGroup final : public Component {
public:
    static void Describe(TypeBuilder<CanvasGroup>& b);

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void OnCreate() override;

    void SetAlpha(float value) { alpha = Clamp01(value); }
    void SetInteractable(bool value) { interactable = value; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
};

struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The combined effect of the enabled groups on the object and its ancestors.
GroupState ResolveGroups(const Object& object);
// One group applied beneath the state of its ancestors.
GroupState CombineGroup(const GroupState& above, const CanvasGroup& group);

}  // namespace engine
