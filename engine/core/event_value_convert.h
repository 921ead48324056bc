/*
 * Decides at compile time which event value kinds a target type accepts, then reads the value out
 * in that type. FromEventValue asks TakesEventValue first, so the extraction branches read only a
 * kind that the type accepts.
 */
#pragma once
// Which field and argument types take the value an event is raised with, and the conversion
// itself: no allocation for bool, numbers, enumerations and string views.
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/event.h"

namespace engine::detail {

template <class T>
constexpr bool TakesEventValue(EventValueKind kind) {
    using V = std::remove_cvref_t<T>;
    // Tested before the integral case because std::is_integral_v<bool> is true; otherwise a bool
    // would take Int values.
    if constexpr (std::is_same_v<V, bool>)
        return kind == EventValueKind::Bool;
    else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>)
        return kind == EventValueKind::Int;
    else if constexpr (std::is_floating_point_v<V>)
        return kind == EventValueKind::Float || kind == EventValueKind::Int;
    else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>)
        return kind == EventValueKind::String;
    else
        return false;
}

template <class T>
bool FromEventValue(const EventValue& value, T& out, std::string& error) {
    // On a mismatch out keeps its old value and error names the offered kind; a type no branch
    // handles always ends here.
    if (!TakesEventValue<T>(value.kind())) {
        error = std::string("cannot take ") + EventValueKindName(value.kind());
        return false;
    }
    if constexpr (std::is_same_v<T, bool>) {
        out = value.boolean();
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        out = static_cast<T>(value.integer());
    } else if constexpr (std::is_floating_point_v<T>) {
        // An Int also fits a floating-point target: 3 arrives as 3.0.
        out = value.kind() == EventValueKind::Int ? static_cast<T>(value.integer())
                                                  : static_cast<T>(value.number());
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        out = T(value.text());
    }
    return true;
}

}  // namespace engine::detail
