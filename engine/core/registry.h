#pragma once
// Per type: factory, scene fields and operations callable by name. Registration is explicit
// (one function per subsystem, called from one place); nothing runs at static-init time. Each
// type describes itself in its own source file and the subsystem's function lists the types:
//
//   void FishingRod::Describe(engine::TypeBuilder<FishingRod>& b) {   // fishing_rod.cpp
//       REELCRAFT_FIELD(b, _isLineBreakable);                 // scene name = member name
//       b.Field("Rod", &FishingRod::rodAnimator);              // a name unlike the member's
//       b.State("_lootCaught", &FishingRod::_lootCaught);      // run-time state
//       b.Operation("CastReady", &FishingRod::CastReady);
//   }
//   registry.RegisterComponent<FishingRod>("FishingRod");   // register_fishing_objects.cpp
//
// A type is registered once per process and then only read; a second registration of a type or
// of a name is refused, logged and kept in errors().
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event.h"
#include "engine/core/event_value_convert.h"
#include "engine/core/handle.h"
#include "engine/core/template.h"
#include "engine/math/math.h"

namespace engine {

using Json = nlohmann::json;

// Resolves what field values refer to while a scene, template or operation argument is read.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // {"ref": "<object id>"} in files; {"$entity": [index, generation]} once resolved.
    virtual Entity* ResolveEntity(const Json& value, std::string& error) = 0;
    virtual std::shared_ptr<void> LoadAsset(const std::string& path, std::type_index type,
                                            std::string& error) = 0;
    virtual bool LoadTemplate(const std::string& path, Template& out, std::string& error) = 0;
    virtual int LayerByName(std::string_view name) const = 0;  // -1 when unknown
    // Scenario steps may set run-time state; scene, template and asset files may not.
    virtual bool MaySetState() const { return false; }
};

struct FieldInfo {
    std::string name;
    // `self` is the Component* for component types and the record itself for records.
    std::function<bool(void* self, const Json& value, FieldContext& context, std::string& error)>
        read;
    std::function<Json(const void* self)> write;
    // For event bindings that set this field: the value converted once at load, or the value the
    // event is raised with. Empty when the field's type cannot be set so.
    std::function<bool(const Json& value, FieldContext& context, std::string& error,
                       BoundCall& out)>
        prepareSet;
    std::function<bool(EventValueKind kind, std::string& error, ValueCall& out)>
        prepareSetWithValue;
    bool state = false;  // run-time state: dumps and scenarios reach it, content files may not
};

struct OperationInfo {
    std::string name;
    int arity = 0;
    std::function<bool(void* self, const Json& args, FieldContext& context, std::string& error)>
        call;
    // For event bindings: the arguments converted once at load into an invoker, or an invoker that
    // passes the value the event is raised with (one argument). Empty when not possible.
    std::function<bool(const Json& args, FieldContext& context, std::string& error, BoundCall& out)>
        prepare;
    std::function<bool(EventValueKind kind, std::string& error, ValueCall& out)> prepareWithValue;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    bool isAsset = false;
    bool hasUpdate = false;
    bool hasPhysicsStep = false;
    bool hasLateUpdate = false;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<void>()> createAsset;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // A rule on the whole value, run once its fields are read from content (TypeBuilder::Check).
    std::function<bool(const void* self, std::string& error)> check;

    const FieldInfo* FindField(std::string_view field) const;
    const OperationInfo* FindOperation(std::string_view operation) const;
    bool IsA(const TypeInfo& other) const;
};

class Registry;
Registry& TypeRegistry();

// ---- value reading and writing ------------------------------------------------------------------

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

namespace detail {
const TypeInfo* FindRecordType(std::type_index type);
const std::vector<std::string>* EnumNames(std::type_index type);
bool ReadFloats(const Json& j, float* out, int count, std::string& error);
// Every number in `j` (itself, or inside arrays and objects) lies within [low, high].
bool NumbersWithin(const Json& j, double low, double high, std::string& error);
bool ReadColor(const Json& j, Color& out, std::string& error);
bool ReadCurve(const Json& j, AnimationCurve& out, std::string& error);
bool ReadLayerMask(const Json& j, LayerMask& out, FieldContext& context, std::string& error);
bool ReadEvent(const Json& j, Event& out, FieldContext& context, std::string& error);
bool ReadRecord(const TypeInfo& type, void* self, const Json& j, FieldContext& context,
                std::string& error);
Json WriteRecord(const TypeInfo& type, const void* self);
Json WriteCurve(const AnimationCurve& curve);
Json WriteEvent(const Event& event);
Json WriteEntity(const Entity* entity);
// The object itself, or the object a component sits on.
EntityId ObjectIdOf(Entity* entity);
Json WriteAssetPath(const void* asset);
const char* JsonKindName(const Json& j);
// A component of type `type` on the entity (itself, or on it when it is an object).
Component* ComponentOf(Entity* entity, bool (*matches)(Component*), std::string_view typeName);
}  // namespace detail

template <class T>
bool ReadValue(const Json& j, T& out, FieldContext& context, std::string& error);
template <class T>
Json WriteValue(const T& value);

template <class T>
bool ReadValue(const Json& j, T& out, FieldContext& context, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            error = std::string("expected true or false, found ") + detail::JsonKindName(j);
            return false;
        }
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if (j.is_number_integer()) {
            out = static_cast<T>(j.get<int>());
        } else if (j.is_string()) {
            const auto* names = detail::EnumNames(typeid(T));
            const std::string s = j.get<std::string>();
            bool found = false;
            if (names) {
                for (size_t i = 0; i < names->size(); ++i) {
                    if ((*names)[i] == s) {
                        out = static_cast<T>(i);
                        found = true;
                    }
                }
            }
            if (!found) {
                error = "unknown enumeration value \"" + s + "\"";
                return false;
            }
        } else {
            error = std::string("expected an enumeration name or number, found ") +
                    detail::JsonKindName(j);
            return false;
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_integer()) {
            out = j.get<T>();
        } else if (j.is_number_float() &&
                   j.get<double>() ==
                       static_cast<double>(static_cast<long long>(j.get<double>()))) {
            out = static_cast<T>(j.get<double>());
        } else {
            error = std::string("expected an integer, found ") + detail::JsonKindName(j);
            return false;
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) {
            error = std::string("expected a number, found ") + detail::JsonKindName(j);
            return false;
        }
        out = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            error = std::string("expected a string, found ") + detail::JsonKindName(j);
            return false;
        }
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return detail::ReadFloats(j, &out.x, 2, error);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return detail::ReadFloats(j, &out.x, 3, error);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // Euler degrees [x, y, z] as authored, or raw [x, y, z, w].
        if (j.is_array() && j.size() == 4) return detail::ReadFloats(j, &out.x, 4, error);
        Vector3 e;
        if (!detail::ReadFloats(j, &e.x, 3, error)) return false;
        out = Quaternion::Euler(e);
    } else if constexpr (std::is_same_v<T, Rect>) {
        return detail::ReadFloats(j, &out.x, 4, error);
    } else if constexpr (std::is_same_v<T, Color>) {
        return detail::ReadColor(j, out, error);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        return detail::ReadLayerMask(j, out, context, error);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        return detail::ReadCurve(j, out, error);
    } else if constexpr (std::is_same_v<T, Event>) {
        return detail::ReadEvent(j, out, context, error);
    } else if constexpr (std::is_same_v<T, Template>) {
        if (j.is_null()) {
            out = Template{};
            return true;
        }
        if (!j.is_string()) {
            error = std::string("expected a template path, found ") + detail::JsonKindName(j);
            return false;
        }
        return context.LoadTemplate(j.get<std::string>(), out, error);
    } else if constexpr (IsRef<T>::value) {
        using Target = typename T::element_type;
        if (j.is_null()) {
            out = T{};
            return true;
        }
        Entity* entity = context.ResolveEntity(j, error);
        if (!entity) return false;
        if constexpr (std::is_same_v<Target, Object>) {
            out = T::FromId(detail::ObjectIdOf(entity));
        } else {
            std::string_view typeName;
            if (j.is_object() && j.contains("component") && j["component"].is_string())
                typeName = j["component"].get_ref<const std::string&>();
            Component* component = detail::ComponentOf(
                entity, [](Component* c) { return dynamic_cast<Target*>(c) != nullptr; }, typeName);
            auto* typed = dynamic_cast<Target*>(component);
            if (!typed) {
                error = "the referenced object has no such component";
                return false;
            }
            out = T(typed);
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        using Asset = typename T::element_type;
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) {
            error = std::string("expected an asset path, found ") + detail::JsonKindName(j);
            return false;
        }
        auto asset =
            context.LoadAsset(j.get<std::string>(), typeid(std::remove_const_t<Asset>), error);
        if (!asset) return false;
        out = std::static_pointer_cast<Asset>(asset);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            error = std::string("expected an array, found ") + detail::JsonKindName(j);
            return false;
        }
        T result;
        result.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            if (!ReadValue(j[i], item, context, error)) {
                error = "[" + std::to_string(i) + "]: " + error;
                return false;
            }
            result[i] = std::move(item);
        }
        out = std::move(result);
    } else {
        const TypeInfo* record = detail::FindRecordType(typeid(T));
        if (!record) {
            error = "this field's type cannot be read from content";
            return false;
        }
        return detail::ReadRecord(*record, &out, j, context, error);
    }
    return true;
}

template <class T>
Json WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_floating_point_v<T> ||
                  std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<int>(value));
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return Json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return Json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        Vector3 e = value.EulerAngles();
        return Json::array({e.x, e.y, e.z});
    } else if constexpr (std::is_same_v<T, Rect>) {
        return Json::array({value.x, value.y, value.width, value.height});
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json::array({value.r, value.g, value.b, value.a});
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        return Json(value.value);
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        return detail::WriteCurve(value);
    } else if constexpr (std::is_same_v<T, Event>) {
        return detail::WriteEvent(value);
    } else if constexpr (std::is_same_v<T, Template>) {
        return value.IsSet() ? Json(value.path) : Json();
    } else if constexpr (IsRef<T>::value) {
        return detail::WriteEntity(detail::LookupEntity(value.id()));
    } else if constexpr (IsSharedPtr<T>::value) {
        return detail::WriteAssetPath(value.get());
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(WriteValue(item));
        return array;
    } else {
        const TypeInfo* record = detail::FindRecordType(typeid(T));
        if (!record) return Json("<unreadable>");
        return detail::WriteRecord(*record, &value);
    }
}

// ---- registration -------------------------------------------------------------------------------

// A field whose scene name is its member's name: REELCRAFT_FIELD(b, _maxLoad) is
// b.Field("_maxLoad", &T::_maxLoad) for the builder's type T.
#define REELCRAFT_FIELD(builder, member) \
    (builder).Field(#member, &std::remove_reference_t<decltype(builder)>::Type::member)

template <class T>
class TypeBuilder {
public:
    using Type = T;
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member](void* self, const Json& value, FieldContext& context,
                              std::string& error) {
            return ReadValue(value, Self(self)->*member, context, error);
        };
        field.write = [member](const void* self) {
            return WriteValue(Self(const_cast<void*>(self))->*member);
        };
        PrepareFieldSet(field, member);
        info_->fields.push_back(std::move(field));
        return *this;
    }

    template <class R, class C, class... A>
    TypeBuilder& Operation(std::string name, R (C::*method)(A...)) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        OperationInfo op;
        op.name = std::move(name);
        op.arity = sizeof...(A);
        op.call = [method](void* self, const Json& args, FieldContext& context,
                           std::string& error) {
            return CallWith<R, C, A...>(Self(self), method, args, context, error,
                                        std::index_sequence_for<A...>{});
        };
        PrepareOperation(op, method, std::index_sequence_for<A...>{});
        info_->operations.push_back(std::move(op));
        return *this;
    }

    // Every number given for the last field (each part of a vector, each item of an array) must
    // lie within [low, high]: values that size buffers or loops are bounded at load.
    TypeBuilder& Range(double low, double high) {
        FieldInfo& field = info_->fields.back();
        field.read = [inner = std::move(field.read), low, high](
                         void* self, const Json& value, FieldContext& context, std::string& error) {
            return detail::NumbersWithin(value, low, high, error) &&
                   inner(self, value, context, error);
        };
        return *this;
    }

    // A rule that content must keep for play to be possible, checked once the value's fields are
    // read; on failure `error` names the field at fault.
    TypeBuilder& Check(bool (*check)(const T& value, std::string& error)) {
        info_->check = [check](const void* self, std::string& error) {
            return check(*Self(const_cast<void*>(self)), error);
        };
        return *this;
    }

    // A member the component computes at run time: readable and settable by scenarios, refused
    // in scene, template and asset files.
    template <class M, class C>
    TypeBuilder& State(std::string name, M C::*member) {
        Field(std::move(name), member);
        info_->fields.back().state = true;
        return *this;
    }

    // A field read and written by functions, for values a member pointer cannot express:
    // read(T&, const Json&, FieldContext&, std::string& error) -> bool; write(const T&) -> Json.
    template <class Read, class Write>
    TypeBuilder& FieldWith(std::string name, Read read, Write write) {
        FieldInfo field;
        field.name = std::move(name);
        field.read = [read](void* self, const Json& value, FieldContext& context,
                            std::string& error) {
            return read(*Self(self), value, context, error);
        };
        field.write = [write](const void* self) { return write(*Self(const_cast<void*>(self))); };
        info_->fields.push_back(std::move(field));
        return *this;
    }

    // A field backed by a getter and a setter; without a setter it is read-only (live values
    // such as a body's velocity, read by scenarios).
    template <class V, class C>
    TypeBuilder& Property(std::string name, V (C::*get)() const, void (C::*set)(V) = nullptr) {
        static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
        return FieldWith(
            std::move(name),
            [set](T& self, const Json& value, FieldContext& context, std::string& error) {
                if (!set) {
                    error = "is read-only";
                    return false;
                }
                std::decay_t<V> v{};
                if (!ReadValue(value, v, context, error)) return false;
                (self.*set)(v);
                return true;
            },
            [get](const T& self) { return WriteValue((self.*get)()); });
    }

    // An operation whose content arguments differ from the C++ signature (names taken as
    // std::string, string_view in code): call(T&, A...), each argument read like a field value.
    template <class... A, class F>
    TypeBuilder& OperationWith(std::string name, F call) {
        OperationInfo op;
        op.name = std::move(name);
        op.arity = sizeof...(A);
        op.call = [call](void* self, const Json& args, FieldContext& context, std::string& error) {
            return CallWith<A...>(*Self(self), call, args, context, error,
                                  std::index_sequence_for<A...>{});
        };
        // Event bindings read the arguments once at load.
        op.prepare = [call](const Json& args, FieldContext& context, std::string& error,
                            BoundCall& out) {
            std::tuple<A...> values{};
            if (!ReadArguments<A...>(args, values, context, error, std::index_sequence_for<A...>{}))
                return false;
            out = [call, values](void* self) mutable {
                std::apply([&](auto&... v) { call(*Self(self), v...); }, values);
            };
            return true;
        };
        info_->operations.push_back(std::move(op));
        return *this;
    }

    // Fields and operations of a registered base type apply to this type too.
    template <class B>
    TypeBuilder& Base();

    TypeInfo& info() { return *info_; }

private:
    TypeInfo* info_;

    static T* Self(void* self) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(static_cast<Component*>(self));
        else
            return static_cast<T*>(self);
    }

    // Event bindings that set the field: the value read once at load, or the raised value.
    template <class M, class C>
    static void PrepareFieldSet(FieldInfo& field, M C::*member) {
        using V = std::remove_cv_t<M>;
        if constexpr (std::is_default_constructible_v<V> && std::is_copy_constructible_v<V> &&
                      std::is_copy_assignable_v<V>) {
            field.prepareSet = [member](const Json& value, FieldContext& context,
                                        std::string& error, BoundCall& out) {
                V converted{};
                if (!ReadValue(value, converted, context, error)) return false;
                out = [member, converted](void* self) { Self(self)->*member = converted; };
                return true;
            };
        }
        if constexpr (detail::TakesEventValue<V>(EventValueKind::Bool) ||
                      detail::TakesEventValue<V>(EventValueKind::Int) ||
                      detail::TakesEventValue<V>(EventValueKind::String)) {
            field.prepareSetWithValue = [member](EventValueKind kind, std::string& error,
                                                 ValueCall& out) {
                if (!detail::TakesEventValue<V>(kind)) {
                    error = std::string("the field cannot take ") + EventValueKindName(kind);
                    return false;
                }
                out = [member](void* self, const EventValue& value, std::string& error) {
                    return detail::FromEventValue(value, Self(self)->*member, error);
                };
                return true;
            };
        }
    }

    // Event bindings that call the operation: arguments read once at load into the invoker,
    // or (one argument) the raised value converted at each raise.
    template <class R, class C, class... A, size_t... I>
    static void PrepareOperation(OperationInfo& op, R (C::*method)(A...),
                                 std::index_sequence<I...>) {
        op.prepare = [method](const Json& args, FieldContext& context, std::string& error,
                              BoundCall& out) {
            const Json none = Json::array();
            Json wrapped;
            if (!args.is_array() && !args.is_null()) wrapped = Json::array({args});
            const Json& list = args.is_array() ? args : (args.is_null() ? none : wrapped);
            if (list.size() != sizeof...(A)) {
                error = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                        std::to_string(list.size());
                return false;
            }
            std::tuple<std::decay_t<A>...> values{};
            bool ok = true;
            ((ok = ok && ReadValue(list[I], std::get<I>(values), context, error)), ...);
            if (!ok) return false;
            out = [method, values](void* self) mutable {
                (void)values;  // an operation without arguments leaves it unread
                (Self(self)->*method)(std::get<I>(values)...);
            };
            return true;
        };
        if constexpr (sizeof...(A) == 1) {
            using P = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            op.prepareWithValue = [method](EventValueKind kind, std::string& error,
                                           ValueCall& out) {
                if (!detail::TakesEventValue<P>(kind)) {
                    error = std::string("its argument cannot take ") + EventValueKindName(kind);
                    return false;
                }
                out = [method](void* self, const EventValue& value, std::string& error) {
                    P argument{};
                    if (!detail::FromEventValue(value, argument, error)) return false;
                    (Self(self)->*method)(argument);
                    return true;
                };
                return true;
            };
        }
    }

    template <class R, class C, class... A, size_t... I>
    static bool CallWith(C* self, R (C::*method)(A...), const Json& args, FieldContext& context,
                         std::string& error, std::index_sequence<I...>) {
        constexpr size_t n = sizeof...(A);
        if constexpr (n == 0) {
            (void)args;
            (self->*method)();
            return true;
        } else {
            // A single argument may be given bare; an array is read in place, without a copy.
            Json wrapped;
            if (!args.is_array()) wrapped = args.is_null() ? Json::array() : Json::array({args});
            const Json& list = args.is_array() ? args : wrapped;
            if (list.size() != n) {
                error = "expects " + std::to_string(n) + " argument(s), got " +
                        std::to_string(list.size());
                return false;
            }
            std::tuple<std::decay_t<A>...> values{};
            bool ok = true;
            ((ok = ok && ReadValue(list[I], std::get<I>(values), context, error)), ...);
            if (!ok) return false;
            (self->*method)(std::get<I>(values)...);
            return true;
        }
    }

    // Reads the arguments of an OperationWith: a single one may be given bare.
    template <class... A, size_t... I>
    static bool ReadArguments(const Json& args, std::tuple<A...>& values, FieldContext& context,
                              std::string& error, std::index_sequence<I...>) {
        constexpr size_t n = sizeof...(A);
        Json wrapped;
        if (!args.is_array()) wrapped = args.is_null() ? Json::array() : Json::array({args});
        const Json& list = args.is_array() ? args : wrapped;
        if (list.size() != n) {
            error =
                "expects " + std::to_string(n) + " argument(s), got " + std::to_string(list.size());
            return false;
        }
        bool ok = true;
        ((ok = ok && ReadValue(list[I], std::get<I>(values), context, error)), ...);
        (void)context;
        return ok;
    }

    template <class... A, class F, size_t... I>
    static bool CallWith(T& self, const F& call, const Json& args, FieldContext& context,
                         std::string& error, std::index_sequence<I...> indices) {
        std::tuple<A...> values{};
        if (!ReadArguments<A...>(args, values, context, error, indices)) return false;
        call(self, std::get<I>(values)...);
        return true;
    }
};

// The number of values of an enumeration registered by name, declared beside it and found by
// argument-dependent lookup:  constexpr int EnumCount(LootType) { return 2; }
template <class E>
concept CountedEnum = std::is_enum_v<E> && requires {
    { EnumCount(E{}) } -> std::convertible_to<size_t>;
};
// A list of N names gives every value of E one name.
template <class E, size_t N>
concept NamesEveryValue = CountedEnum<E> && N == static_cast<size_t>(EnumCount(E{}));

// A type that describes its own fields and operations: static void Describe(TypeBuilder<T>&),
// declared public.
template <class T>
concept Describable = requires(TypeBuilder<T>* b) {
    T::Describe(*b);
};

class Registry {
public:
    template <class T>
    TypeBuilder<T> RegisterComponent(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo& info = Slot(typeid(T), name);
        info.isComponent = true;
        info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
        FillMoments<T>(info);
        return Described<T>(info);
    }

    // A plain struct read from nested field values.
    template <class T>
    TypeBuilder<T> RegisterRecord(std::string name) {
        TypeInfo& info = Slot(typeid(T), name);
        return Described<T>(info);
    }

    // A data asset: a record read from its own file under content/assets and shared by reference.
    template <class T>
    TypeBuilder<T> RegisterAsset(std::string name) {
        TypeInfo& info = Slot(typeid(T), name);
        info.isAsset = true;
        info.createAsset = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        return Described<T>(info);
    }

    // Names of an enumeration whose values run 0, 1, 2, ... in this order, one per value.
    template <class E, size_t N, class = std::enable_if_t<NamesEveryValue<E, N>>>
    void RegisterEnum(const char* const (&names)[N]) {
        AddEnum(typeid(E), std::vector<std::string>(names, names + N));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const std::vector<std::string>* EnumNames(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;
    // One line per refused registration (a taken name, a type registered twice).
    const std::vector<std::string>& errors() const { return errors_; }

    // The type of a component class, registered anonymously when game code never registered it
    // (tests use ad-hoc components).
    template <class T>
    const TypeInfo& Ensure() {
        return EnsureComponent(
            typeid(T), [] { return std::unique_ptr<Component>(new T()); }, MomentsOf<T>());
    }
    const TypeInfo& EnsureComponent(std::type_index type, detail::ComponentFactory create,
                                    ComponentMoments moments);

private:
    std::map<std::type_index, std::unique_ptr<TypeInfo>> byType_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::map<std::type_index, std::vector<std::string>> enums_;
    std::vector<std::string> errors_;
    std::set<std::type_index> unnamed_;  // entries Ensure made for classes not yet registered
    // Refused registrations are described into these and never found.
    std::vector<std::unique_ptr<TypeInfo>> refused_;

    TypeInfo& Slot(std::type_index type, const std::string& name);
    void AddEnum(std::type_index type, std::vector<std::string> names);
    void Refuse(std::string line);

    // Applies the type's own Describe, when it has one.
    template <class T>
    static TypeBuilder<T> Described(TypeInfo& info) {
        TypeBuilder<T> builder(info);
        if constexpr (Describable<T>) T::Describe(builder);
        return builder;
    }

    template <class T>
    static void FillMoments(TypeInfo& info) {
        const ComponentMoments moments = MomentsOf<T>();
        info.hasUpdate = moments.update;
        info.hasPhysicsStep = moments.physicsStep;
        info.hasLateUpdate = moments.lateUpdate;
    }
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_->base = TypeRegistry().Find(typeid(B));
    return *this;
}

// Calls a registered operation on a component by name; logs nothing, reports through `error`.
bool CallOperation(Component& component, std::string_view operation, const Json& args,
                   std::string& error);
// Reads or writes a field of a component by name through the registry.
bool ReadField(const Component& component, std::string_view field, Json& out, std::string& error);
bool WriteField(Component& component, std::string_view field, const Json& value,
                std::string& error);

}  // namespace engine
