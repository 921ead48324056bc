/*
 * Steps `MessageNum` through the children of a container. OnStart collects them and shows the
 * first, NextMessage swaps in the next on a space press, and the press after the last tells
 * TaskController once. TurnAlert merely holds a reference.
 */
#include "flow/dialogue_controllers.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/platform/input.h"
#include "engine/runtime/world.h"
#include "flow/scene_helpers.h"
#include "flow/task_controller.h"

void DialogueControllers::OnStart() {
    ChatMessages.clear();
    if (const engine::Object* container = ChatMessagesContainer.Get())
        for (engine::Object* child : container->children()) ChatMessages.emplace_back(child);
    if (!ChatMessages.empty()) menu_steps::SetActive(ChatMessages.front(), true);
    // MessageNum is the index of the next message to show, not the one on screen: with three
    // messages it is 1 here, and presses take it to 2 and 3.
    ++MessageNum;
}

void DialogueControllers::OnUpdate() {
    if (world().input().GetKeyDown(engine::KeyCode::Space)) NextMessage();
}

void DialogueControllers::NextMessage() {
    if (MessageNum < static_cast<int>(ChatMessages.size())) {
        for (const engine::Ref<engine::Object>& message : ChatMessages)
            menu_steps::SetActive(message, false);
        menu_steps::SetActive(ChatMessages[MessageNum], true);
        ++MessageNum;
        return;
    }
    // Further presses stop here, so the task list advances once; an empty dialogue completes on
    // its first press.
    if (IsCompleted) return;
    engine::LogInfo("Current Dialogue Has Been Completed");
    if (TaskController* tasks = TaskController::instance.Get()) tasks->TaskUpdateWithDelay(0.5f);
    IsCompleted = true;
}

void DialogueControllers::Describe(engine::TypeBuilder<DialogueControllers>& b) {
    REELCRAFT_FIELD(b, ChatMessagesContainer);
    b.State("ChatMessages", &DialogueControllers::ChatMessages);
    b.State("MessageNum", &DialogueControllers::MessageNum);
    b.State("IsCompleted", &DialogueControllers::IsCompleted);
}

void TurnAlert::Describe(engine::TypeBuilder<TurnAlert>& b) {
    REELCRAFT_FIELD(b, TurnCarrier);
}
