#pragma once

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tavrine {

// An object reached by the names of its members: its address (as its class registry works with it)
// and its registered class. Any registered object converts, components included.
struct Reflected {
    void* object = nullptr;
    const TypeInfo* type = nullptr;

    Reflected() = default;
    Reflected(std::nullptr_t) {}
    Reflected(void* o, const TypeInfo* t) : object(o), type(o ? t : nullptr) {}
    template <class T>
    requires requires(const T& t) { t.GetType(); }
    Reflected(T* o) : object(o ? static_cast<void*>(o) : nullptr), type(o ? &o->GetType() : nullptr) {}

    explicit operator bool() const { return object && type; }
};

// A method found by name: how many arguments it takes and how to call it. Arguments and the result
// travel as JSON values (null for none).
struct ReflectedMethod {
    std::string name;
    int parameterCount = 0;
    std::function<nlohmann::json(void*, std::span<const nlohmann::json>)> call;
};

// Calls methods and reads fields and properties by name, over the class registry. The registry keeps
// methods without arguments; methods with arguments or a result are added here with Method().
// Failures are logged and give none, never an exception.
class ReflectionExtension {
public:
    // Adds a method of T to the class `type` (methods of any access, taken inside T's own code).
    template <class T, class R, class... A>
    static void Method(const TypeInfo& type, std::string name, R (T::*method)(A...));
    template <class T, class R, class... A>
    static void Method(const TypeInfo& type, std::string name, R (T::*method)(A...) const);

    // The method of that name on the class or one of its bases; none when absent (nothing logged).
    static std::optional<ReflectedMethod> FindMethod(const TypeInfo& type, std::string_view name);

    static std::optional<ReflectedMethod> ReflectMethod(Reflected obj, std::string_view name);
    // Calls the method; true when it was found and called.
    static bool ReflectInvokeMethod(Reflected obj, std::string_view name,
                                    std::span<const nlohmann::json> parameters = {});
    // The method's result as R; none when it gives nothing, is missing or gives another type.
    template <class R>
    static std::optional<R> ReflectInvokeMethod(Reflected obj, std::string_view name,
                                                std::span<const nlohmann::json> parameters = {});

    template <class T> static std::optional<T> ReflectField(Reflected obj, std::string_view name) {
        return Read<T>(obj, name, " no Field named ");
    }
    template <class T> static std::optional<T> ReflectProperty(Reflected obj, std::string_view name) {
        return Read<T>(obj, name, " no Property named ");
    }

    // The raw value of a member as the registry gives it; none when obj is none or has no such member.
    static std::optional<nlohmann::json> ReadMember(Reflected obj, std::string_view name,
                                                    const char* missingText);

private:
    static void AddMethod(const TypeInfo& type, ReflectedMethod method);
    static std::optional<nlohmann::json> Invoke(Reflected obj, std::string_view name,
                                                std::span<const nlohmann::json> parameters);
    static void CastError(const std::string& typeName, std::string_view member, const std::string& what);

    template <class T>
    static std::optional<T> Convert(const nlohmann::json& value, const std::string& typeName,
                                    std::string_view member) {
        try {
            return value.get<T>();
        } catch (const nlohmann::json::exception& e) {
            CastError(typeName, member, e.what());
            return std::nullopt;
        }
    }

    template <class T>
    static std::optional<T> Read(Reflected obj, std::string_view name, const char* missingText) {
        std::optional<nlohmann::json> v = ReadMember(obj, name, missingText);
        if (!v) return std::nullopt;
        return Convert<T>(*v, obj.type->name(), name);
    }

    template <class Self, class F, class R, class... A>
    static void AddTyped(const TypeInfo& type, std::string name, F method) {
        ReflectedMethod m;
        m.name = std::move(name);
        m.parameterCount = static_cast<int>(sizeof...(A));
        m.call = [method](void* o, std::span<const nlohmann::json> args) -> nlohmann::json {
            Self* self = static_cast<Self*>(o);
            auto thunk = [method](Self* s, std::decay_t<A>... a) -> R {
                return (s->*method)(std::move(a)...);
            };
            if constexpr (std::is_void_v<R>) {
                [&]<size_t... I>(std::index_sequence<I...>) {
                    thunk(self, args[I].template get<std::decay_t<A>>()...);
                }
                (std::index_sequence_for<A...>{});
                return nullptr;
            } else {
                return [&]<size_t... I>(std::index_sequence<I...>) {
                    return nlohmann::json(thunk(self, args[I].template get<std::decay_t<A>>()...));
                }
                (std::index_sequence_for<A...>{});
            }
        };
        AddMethod(type, std::move(m));
    }
};

template <class T, class R, class... A>
void ReflectionExtension::Method(const TypeInfo& type, std::string name, R (T::*method)(A...)) {
    AddTyped<T, decltype(method), R, A...>(type, std::move(name), method);
}

template <class T, class R, class... A>
void ReflectionExtension::Method(const TypeInfo& type, std::string name, R (T::*method)(A...) const) {
    AddTyped<T, decltype(method), R, A...>(type, std::move(name), method);
}

template <class R>
std::optional<R> ReflectionExtension::ReflectInvokeMethod(Reflected obj, std::string_view name,
                                                          std::span<const nlohmann::json> parameters) {
    std::optional<nlohmann::json> result = Invoke(obj, name, parameters);
    if (!result || result->is_null()) return std::nullopt;
    return Convert<R>(*result, obj.type->name(), name);
}

} // namespace tavrine
