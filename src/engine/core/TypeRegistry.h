#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavrine {

class Component;
class GameObject;

// A named member of a registered class: read and written as JSON values, so templates, the
// debug console and state reports can reach fields and properties by name.
struct MemberInfo {
    std::string name;
    std::function<nlohmann::json(const void*)> get;
    // Returns false when the value does not fit the member's type; the member is then unchanged.
    std::function<bool(void*, const nlohmann::json&)> set;
    // For members that refer to another object of the same template (a game object or a component):
    // stores the object found at the template path. False when the object does not fit.
    std::function<bool(void*, GameObject*)> setObject;
};

// What the program knows about one of its classes: names, base, how to make one, and its members
// and methods by name.
class TypeInfo {
public:
    TypeInfo(std::string fullName, const TypeInfo* base);

    const std::string& fullName() const { return mFullName; }
    // The class name without its namespace ("MainState" for "Tavrine.MainState").
    const std::string& name() const { return mName; }
    const TypeInfo* base() const { return mBase; }
    bool IsSubclassOf(const TypeInfo& other) const;
    bool canCreate() const { return static_cast<bool>(mCreate); }
    // A new instance, or none for abstract classes. Components come back unattached.
    void* Create() const { return mCreate ? mCreate() : nullptr; }

    const MemberInfo* FindMember(std::string_view name) const;
    // Calls a no-argument method by name; false when the class (or a base) has none.
    bool Invoke(void* instance, std::string_view method) const;
    bool HasMethod(std::string_view method) const;

    TypeInfo& SetFactory(std::function<void*()> create);
    TypeInfo& AddMember(MemberInfo member);
    TypeInfo& AddMethod(std::string name, std::function<void(void*)> call);

    template <class T, class V> TypeInfo& Field(std::string name, V T::*field) {
        return AddMember(MemberInfo{
            name, [field](const void* o) { return nlohmann::json(static_cast<const T*>(o)->*field); },
            [field](void* o, const nlohmann::json& j) {
                try {
                    static_cast<T*>(o)->*field = j.get<V>();
                    return true;
                } catch (const nlohmann::json::exception&) {
                    return false;
                }
            },
            nullptr});
    }

    template <class T, class V> TypeInfo& Property(std::string name, V (T::*getter)() const) {
        return AddMember(MemberInfo{
            name, [getter](const void* o) { return nlohmann::json((static_cast<const T*>(o)->*getter)()); },
            nullptr, nullptr});
    }

    // A member pointing at a game object or at a component of the given class (found on the
    // referenced object).
    template <class T, class R> TypeInfo& Reference(std::string name, R* T::*field) {
        MemberInfo m;
        m.name = name;
        m.get = [](const void*) { return nlohmann::json(); };
        m.setObject = [field](void* o, GameObject* target) {
            return AssignReference(static_cast<T*>(o)->*field, target);
        };
        return AddMember(std::move(m));
    }

    template <class T> TypeInfo& Method(std::string name, void (T::*method)()) {
        return AddMethod(std::move(name), [method](void* o) { (static_cast<T*>(o)->*method)(); });
    }

private:
    std::string mFullName, mName;
    const TypeInfo* mBase;
    std::function<void*()> mCreate;
    std::vector<MemberInfo> mMembers;
    std::map<std::string, std::function<void(void*)>, std::less<>> mMethods;
};

// Fills a reference member from the object a template path named (defined with GameObject).
template <class R> bool AssignReference(R*& slot, GameObject* target);

// Every registered class by full name ("Tavrine.SplashState") and by short name.
class TypeRegistry {
public:
    static TypeInfo& Register(std::string fullName, const TypeInfo* base);
    static const TypeInfo* Find(std::string_view fullName);
    static const TypeInfo* FindByName(std::string_view name);
    // Finds by full name first, then by short name.
    static const TypeInfo* Resolve(std::string_view name);
};

// Declares the type hooks of a registered class inside its body.
#define TAVRINE_TYPE(Class)                                                                                  \
public:                                                                                                      \
    static const ::tavrine::TypeInfo& StaticType();                                                          \
    const ::tavrine::TypeInfo& GetType() const override {                                                    \
        return StaticType();                                                                                 \
    }                                                                                                        \
                                                                                                             \
private:

// The same for a root class of a hierarchy (no base to override).
#define TAVRINE_ROOT_TYPE(Class)                                                                             \
public:                                                                                                      \
    static const ::tavrine::TypeInfo& StaticType();                                                          \
    virtual const ::tavrine::TypeInfo& GetType() const {                                                     \
        return StaticType();                                                                                 \
    }                                                                                                        \
                                                                                                             \
private:

} // namespace tavrine
