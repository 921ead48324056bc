#pragma once
// Lets the angler use what it looks at within reach: a marker sits on the first usable object in
// view of the current camera, and the key E raises that object's InteractionHandler.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/type_builder_fwd.h"
#include "engine/math/math.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace Reelcraft::Example {

class CharacterMovement;

class InteractionSystem : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<InteractionSystem>& b);

    // Objects closer to the camera's forward axis than this count as in view.
    static constexpr float kViewAngle = 25.0f;

    float _interactionRadius = 2;
    engine::LayerMask _interactionLayerMask;
    engine::Ref<engine::Object> _interactionMark;

    bool ShowInteractionMark(const engine::Object& target) const;
    bool showInteractionMark() const { return _showInteractionMark; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    bool _showInteractionMark = false;
    engine::Ref<CharacterMovement> _characterMovement;
    std::vector<engine::Collider*> overlaps_;  // kept, so the query allocates nothing
    mutable bool loggedNoMovement_ = false;
    bool loggedNoHandler_ = false;

    void HandleInteractionMark(const engine::Object& target);
    void HideMark();
    void Use(engine::Object& target);
};

}  // namespace Reelcraft::Example
