#pragma once
// A companion on the navigation mesh: it follows the object tagged "Player" (story mode) or
// "Animal", runs while it is farther than the agent's stopping distance and idles once there.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"

namespace engine {
class Animator;
class NavigationAgent;
class Object;
}  // namespace engine

class FollowMe : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<FollowMe>& b);

    engine::Ref<engine::Object> target;  // replaced before the first frame
    engine::Ref<engine::Animator> AnimationObject;
    bool StorMode = false;

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::NavigationAgent> navMeshAgent;
};
