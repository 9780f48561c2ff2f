/*
 * Finds methods and members by name at run time and calls or reads them through JSON values. A
 * call passes through Invoke(), which looks the method up, checks the argument count and runs the
 * stored callable. The lookup joins two sources, the table of added methods kept here and the
 * class registry's own methods.
 */
#include "ui/ReflectionExtension.h"

#include <map>
#include <vector>

namespace tavrine {

namespace {
std::map<const TypeInfo*, std::vector<ReflectedMethod>>& Methods() {
    // Built at first use, so classes may add methods in whatever order their registration runs.
    static std::map<const TypeInfo*, std::vector<ReflectedMethod>> sMethods;
    return sMethods;
}
} // namespace

void ReflectionExtension::AddMethod(const TypeInfo& type, ReflectedMethod method) {
    auto& list = Methods()[&type];
    // Adding a name again for the same class replaces the earlier entry, so overloads cannot stand
    // side by side.
    for (auto& m : list)
        if (m.name == method.name) {
            m = std::move(method);
            return;
        }
    list.push_back(std::move(method));
}

std::optional<ReflectedMethod> ReflectionExtension::FindMethod(const TypeInfo& type, std::string_view name) {
    // A derived class's method hides a base's of the same name, whichever table it sits in.
    for (const TypeInfo* t = &type; t; t = t->base()) {
        auto it = Methods().find(t);
        if (it != Methods().end())
            for (const auto& m : it->second)
                if (m.name == name) return m;
        if (t->HasMethod(name)) {
            ReflectedMethod m;
            m.name = std::string(name);
            m.parameterCount = 0;
            // The name is copied into the callable because the text behind the string_view may be
            // gone by the time it runs.
            m.call = [t, key = m.name](void* o, std::span<const nlohmann::json>) -> nlohmann::json {
                t->Invoke(o, key);
                return nullptr;
            };
            return m;
        }
    }
    return std::nullopt;
}

std::optional<ReflectedMethod> ReflectionExtension::ReflectMethod(Reflected obj, std::string_view name) {
    if (!obj) {
        Log::Error("reflection obj is null.");
        return std::nullopt;
    }
    std::optional<ReflectedMethod> m = FindMethod(*obj.type, name);
    if (!m) Log::Error(obj.type->name() + " no Method named " + std::string(name) + ".");
    return m;
}

std::optional<nlohmann::json> ReflectionExtension::Invoke(Reflected obj, std::string_view name,
                                                          std::span<const nlohmann::json> parameters) {
    std::optional<ReflectedMethod> m = ReflectMethod(obj, name);
    if (!m) return std::nullopt;
    // Checked first because callables made by Method() index the arguments without looking at
    // their number.
    if (static_cast<int>(parameters.size()) != m->parameterCount) {
        Log::Error(obj.type->name() + "." + std::string(name) + " takes " +
                   std::to_string(m->parameterCount) + " parameters, not " +
                   std::to_string(parameters.size()) + ".");
        return std::nullopt;
    }
    try {
        // For methods added with Method() the arguments are converted before the method itself
        // starts, so one of the wrong type is logged without the method having run.
        return m->call(obj.object, parameters);
    } catch (const nlohmann::json::exception& e) {
        CastError(obj.type->name(), name, e.what());
        return std::nullopt;
    }
}

bool ReflectionExtension::ReflectInvokeMethod(Reflected obj, std::string_view name,
                                              std::span<const nlohmann::json> parameters) {
    // A void method yields JSON null inside a filled optional, which still counts as called; the
    // typed overload turns that same null into none.
    return Invoke(obj, name, parameters).has_value();
}

std::optional<nlohmann::json> ReflectionExtension::ReadMember(Reflected obj, std::string_view name,
                                                              const char* missingText) {
    if (!obj) {
        Log::Error("reflection obj is null.");
        return std::nullopt;
    }
    const MemberInfo* m = obj.type->FindMember(name);
    if (!m || !m->get) {
        Log::Error(obj.type->name() + missingText + std::string(name) + ".");
        return std::nullopt;
    }
    return m->get(obj.object);
}

void ReflectionExtension::CastError(const std::string& typeName, std::string_view member,
                                    const std::string& what) {
    Log::Error("reflection cast error: " + typeName + "." + std::string(member) + ": " + what);
}

} // namespace tavrine
