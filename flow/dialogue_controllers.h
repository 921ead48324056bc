#pragma once
// Steps through a dialogue, one message per press of the space key; the press after the last
// message completes it once. Its messages are the container's children, in order.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/type_builder_fwd.h"

class DialogueControllers : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DialogueControllers>& b);

    engine::Ref<engine::Object> ChatMessagesContainer;
    std::vector<engine::Ref<engine::Object>> ChatMessages;
    int MessageNum = 0;
    bool IsCompleted = false;

    void OnStart() override;
    void OnUpdate() override;

    // What one press of the space key does.
    void NextMessage();
};

// Holds the page-turn arrow for the scene; it has no behaviour.
class TurnAlert : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<TurnAlert>& b);

    engine::Ref<engine::Object> TurnCarrier;
};
