#include "engine/core/event.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine {
namespace {
void Call(const EventBinding& b, const nlohmann::json& args) {
    Object* target = b.target.Get();
    if (!target) {
        LogWarning("Event target of " + b.component + "." + b.operation + " is missing");
        return;
    }
    Component* component = target->GetComponent(b.component);
    if (!component) {
        LogError("Event target '" + target->name() + "' has no " + b.component);
        return;
    }
    std::string error;
    if (!CallOperation(*component, b.operation, args, error)) {
        LogError("Event call " + b.component + "." + b.operation + " failed: " + error);
    }
}
}  // namespace

void Event::Raise() const {
    // Copies guard against a handler that rewires this event while it runs.
    const std::vector<EventBinding> bindingsNow = bindings;
    for (const EventBinding& b : bindingsNow) Call(b, b.argument);
    const auto listenersNow = listeners_;
    for (const auto& listener : listenersNow) listener();
}

void Event::Raise(const nlohmann::json& dynamicValue) const {
    const std::vector<EventBinding> bindingsNow = bindings;
    for (const EventBinding& b : bindingsNow) Call(b, b.dynamic ? dynamicValue : b.argument);
    const auto listenersNow = listeners_;
    for (const auto& listener : listenersNow) listener();
}

}  // namespace engine
