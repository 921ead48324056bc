/*
 * Builds state behaviours by name: one table gives the factory, and the type registry gives the
 * record used to fill the new object's fields from content.
 */
#include "engine/animation/state_behaviour_registry.h"

namespace engine {

// Created on the first call, so it is ready however early a registration runs.
StateBehaviourTypes& StateBehaviourRegistry() {
    static StateBehaviourTypes types;
    return types;
}

std::unique_ptr<StateMachineBehaviour> StateBehaviourTypes::Create(std::string_view name,
                                                                   const Json& fields,
                                                                   FieldContext& context,
                                                                   std::string& error) const {
    auto it = types_.find(name);
    const TypeInfo* record = it != types_.end() ? TypeRegistry().Find(it->second.type) : nullptr;
    if (it == types_.end() || !record) {
        error = "unknown state behaviour type \"" + std::string(name) + "\"";
        return nullptr;
    }
    std::unique_ptr<StateMachineBehaviour> behaviour = it->second.create();
    // Null fields keep the type's defaults. The record works on an untyped pointer, so self first
    // converts the base pointer to the behaviour's own type. If a field fails, the half-filled
    // behaviour is destroyed on return.
    if (!fields.is_null() &&
        !detail::ReadRecord(*record, it->second.self(behaviour.get()), fields, context, error)) {
        error = std::string(name) + ": " + error;
        return nullptr;
    }
    return behaviour;
}

}  // namespace engine
