#pragma once
// Scene-bound event lists: each entry names a target object, a component type on it, an
// operation and an optional argument. Raised synchronously, in order.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"

namespace engine {

class Object;

struct EventBinding {
    Ref<Object> target;
    std::string component;
    std::string operation;
    nlohmann::json argument;  // null: no argument
    bool dynamic = false;     // pass the value the event is raised with (sliders, toggles)
};

class Event {
public:
    std::vector<EventBinding> bindings;

    void Raise() const;
    void Raise(const nlohmann::json& dynamicValue) const;
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    bool empty() const { return bindings.empty() && listeners_.empty(); }

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
