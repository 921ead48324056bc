#pragma once
// Scene-bound event lists, raised synchronously and in order. Each binding is resolved when its
// scene loads (see event_binding.h): raising one finds its target by handle and its component by
// type, and calls an invoker prepared at load, so a raise does no string lookup and no allocation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"

namespace engine {

class Component;
class Object;
struct TypeInfo;

// What an event passes to its dynamic bindings: a toggle's bool, a slider's float.
enum class EventValueKind : uint8_t { None, Bool, Int, Float, String };
const char* EventValueKindName(EventValueKind kind);

class EventValue {
public:
    EventValue() = default;
    explicit EventValue(bool value) : kind_(EventValueKind::Bool), boolean_(value) {}
    explicit EventValue(int value) : kind_(EventValueKind::Int), integer_(value) {}
    explicit EventValue(float value) : kind_(EventValueKind::Float), number_(value) {}
    explicit EventValue(std::string_view value) : kind_(EventValueKind::String), text_(value) {}

    EventValueKind kind() const { return kind_; }
    bool boolean() const { return boolean_; }
    int integer() const { return integer_; }
    float number() const { return number_; }
    std::string_view text() const { return text_; }

private:
    EventValueKind kind_ = EventValueKind::None;
    bool boolean_ = false;
    int integer_ = 0;
    float number_ = 0;
    std::string_view text_;
};

// Invokers prepared at load. `self` is the target Object* for object-level actions and the
// Component* otherwise; a value invoker fails (with `error`) only when the value's kind is wrong.
using BoundCall = std::function<void(void* self)>;
using ValueCall = std::function<bool(void* self, const EventValue& value, std::string& error)>;

enum class BindingAction : uint8_t {
    Operation,  // a component's operation
    SetField,   // a component's field
    SetActive,  // the object's own actions
    Destroy,
    SetLocalPosition,
    SetLocalScale,
};

// A resolved binding. The authored names and argument are kept for dumps and messages only.
struct EventBinding {
    Ref<Object> target;
    const TypeInfo* component = nullptr;  // null for the object's own actions
    BindingAction action = BindingAction::Operation;
    std::string member;             // operation or field name
    nlohmann::json argument;        // as authored; null: none
    bool dynamic = false;           // takes the value the event is raised with
    BoundCall call;                 // fixed bindings
    ValueCall callWithValue;        // dynamic bindings
    mutable Ref<Component> cached;  // the component last found on the target

    // "Type.member", or the object action's name.
    std::string Label() const;
    void Fire(const EventValue* value) const;
};

class Event {
public:
    // An event that passes a value to dynamic bindings declares its kind, so that a binding that
    // cannot take it is refused at load.
    Event() = default;
    explicit Event(EventValueKind raises) : raises_(raises) {}

    EventValueKind raises() const { return raises_; }

    void Raise() const;
    void Raise(const EventValue& value) const;

    void AddBinding(EventBinding binding);
    void ClearBindings() { bindings_.clear(); }
    size_t bindingCount() const { return bindings_.size(); }
    const EventBinding& binding(size_t index) const { return *bindings_[index]; }

    void AddListener(std::function<void()> listener);
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    bool empty() const { return bindings_.empty() && listeners_.empty(); }

private:
    EventValueKind raises_ = EventValueKind::None;
    // Shared and immutable: a raise holds the entry it runs, so a handler that adds to, clears
    // or reassigns this event never pulls an entry from under it, and nothing is copied.
    std::vector<std::shared_ptr<const EventBinding>> bindings_;
    std::vector<std::shared_ptr<const std::function<void()>>> listeners_;

    void RaiseWith(const EventValue* value) const;
};

}  // namespace engine
