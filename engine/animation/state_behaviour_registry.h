#pragma once
// The state behaviour types that controllers may name. Like the component registry it is filled
// once at start-up by the registration functions; its fields are registered as a record, so
// content sets them by name:
//
//   engine::RegisterStateBehaviour<Bait>("Bait").Field("active", &Bait::active);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/registry.h"

namespace engine {

class StateBehaviourTypes {
public:
    template <class T>
    TypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
        // A taken name is refused by the type registry below and keeps its first type.
        if (Has(name)) return TypeRegistry().RegisterRecord<T>(std::move(name));
        Entry& entry = types_[name];
        entry.create = [] { return std::unique_ptr<StateMachineBehaviour>(new T()); };
        entry.self = [](StateMachineBehaviour* b) {
            return static_cast<void*>(static_cast<T*>(b));
        };
        entry.type = typeid(T);
        return TypeRegistry().RegisterRecord<T>(std::move(name));
    }

    bool Has(std::string_view name) const { return types_.find(name) != types_.end(); }
    // A new behaviour with its fields read from `fields`; null with `error` set when the type is
    // unknown or a field is bad.
    std::unique_ptr<StateMachineBehaviour> Create(std::string_view name, const Json& fields,
                                                  FieldContext& context, std::string& error) const;

private:
    struct Entry {
        std::function<std::unique_ptr<StateMachineBehaviour>()> create;
        std::function<void*(StateMachineBehaviour*)> self;  // the behaviour as its own type
        std::type_index type = typeid(void);                // its fields' record
    };
    std::map<std::string, Entry, std::less<>> types_;
};

StateBehaviourTypes& StateBehaviourRegistry();

template <class T>
TypeBuilder<T> RegisterStateBehaviour(std::string name) {
    return StateBehaviourRegistry().Register<T>(std::move(name));
}

}  // namespace engine
