#pragma once
// Registration for what a plain member pointer cannot express: a record field read by a
// function, and an operation whose arguments differ from the C++ signature (names taken as
// std::string for content, string_view in code).
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/registry.h"

namespace engine::animation_detail {

// read(T&, const Json&, FieldContext&, std::string& error) -> bool; write(const T&) -> Json.
template <class T, class Read, class Write>
void AddRecordField(TypeBuilder<T>& builder, std::string name, Read read, Write write) {
    FieldInfo field;
    field.name = std::move(name);
    field.read = [read](void* self, const Json& value, FieldContext& context, std::string& error) {
        return read(*static_cast<T*>(self), value, context, error);
    };
    field.write = [write](const void* self) { return write(*static_cast<const T*>(self)); };
    builder.info().fields.push_back(std::move(field));
}

// call(T& component, A... arguments), each argument read from content like a field value.
template <class T, class... A, class F>
void AddOperation(TypeBuilder<T>& builder, std::string name, F call) {
    OperationInfo op;
    op.name = std::move(name);
    op.arity = sizeof...(A);
    op.call = [call](void* self, const Json& args, FieldContext& context, std::string& error) {
        const Json list =
            args.is_array() ? args : (args.is_null() ? Json::array() : Json::array({args}));
        if (list.size() != sizeof...(A)) {
            error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                    std::to_string(list.size());
            return false;
        }
        std::tuple<A...> values{};
        bool ok = true;
        size_t i = 0;
        std::apply([&](auto&... v) { ((ok = ok && ReadValue(list[i++], v, context, error)), ...); },
                   values);
        if (!ok) return false;
        T& component = *static_cast<T*>(static_cast<Component*>(self));
        std::apply([&](auto&... v) { call(component, v...); }, values);
        return true;
    };
    // Event bindings read the arguments once at load.
    op.prepare = [call](const Json& args, FieldContext& context, std::string& error,
                        BoundCall& out) {
        const Json list =
            args.is_array() ? args : (args.is_null() ? Json::array() : Json::array({args}));
        if (list.size() != sizeof...(A)) {
            error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                    std::to_string(list.size());
            return false;
        }
        std::tuple<A...> values{};
        bool ok = true;
        size_t i = 0;
        std::apply([&](auto&... v) { ((ok = ok && ReadValue(list[i++], v, context, error)), ...); },
                   values);
        if (!ok) return false;
        out = [call, values](void* self) mutable {
            T& component = *static_cast<T*>(static_cast<Component*>(self));
            std::apply([&](auto&... v) { call(component, v...); }, values);
        };
        return true;
    };
    builder.info().operations.push_back(std::move(op));
}

}  // namespace engine::animation_detail
