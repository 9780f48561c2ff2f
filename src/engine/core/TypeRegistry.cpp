/*
 * Keeps one TypeInfo per full name and answers questions about a class by walking from it up its
 * base chain, so the nearest class wins. Register returns a reference on which the setters chain
 * to add a factory, members and methods, and Find, FindByName and Resolve later hand the same
 * object out as const.
 */
#include "engine/core/TypeRegistry.h"

namespace tavrine {

namespace {
struct Registry {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byFullName;
    // Borrowed pointers into byFullName, which owns the objects; they hold because no entry is
    // ever removed.
    std::map<std::string, TypeInfo*, std::less<>> byName;
};
// Built on first call, so static initialisers may register classes in whatever order they run.
Registry& Reg() {
    static Registry sRegistry;
    return sRegistry;
}
} // namespace

TypeInfo::TypeInfo(std::string fullName, const TypeInfo* base) : mFullName(std::move(fullName)), mBase(base) {
    auto dot = mFullName.find_last_of(".:");
    mName = dot == std::string::npos ? mFullName : mFullName.substr(dot + 1);
}

// A type counts as a subclass of itself. Addresses are compared, which relies on Register keeping
// one object per full name.
bool TypeInfo::IsSubclassOf(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->mBase)
        if (t == &other) return true;
    return false;
}

const MemberInfo* TypeInfo::FindMember(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->mBase)
        for (const auto& m : t->mMembers)
            if (m.name == name) return &m;
    return nullptr;
}

bool TypeInfo::Invoke(void* instance, std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->mBase) {
        auto it = t->mMethods.find(method);
        if (it != t->mMethods.end()) {
            // The same void* reaches a base's method, which casts it straight to its own class, so
            // that base must share the instance's address.
            it->second(instance);
            return true;
        }
    }
    return false;
}

bool TypeInfo::HasMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->mBase)
        if (t->mMethods.find(method) != t->mMethods.end()) return true;
    return false;
}

TypeInfo& TypeInfo::SetFactory(std::function<void*()> create) {
    mCreate = std::move(create);
    return *this;
}

TypeInfo& TypeInfo::AddMember(MemberInfo member) {
    // A repeated name is kept twice and FindMember returns the earlier one, whereas AddMethod
    // replaces.
    mMembers.push_back(std::move(member));
    return *this;
}

TypeInfo& TypeInfo::AddMethod(std::string name, std::function<void(void*)> call) {
    mMethods[std::move(name)] = std::move(call);
    return *this;
}

TypeInfo& TypeRegistry::Register(std::string fullName, const TypeInfo* base) {
    auto& reg = Reg();
    auto it = reg.byFullName.find(fullName);
    // A repeated registration returns the existing type and ignores the base passed in.
    if (it != reg.byFullName.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>(fullName, base);
    TypeInfo* raw = info.get();
    reg.byFullName.emplace(std::move(fullName), std::move(info));
    // emplace keeps an existing key, so the first class registered under a short name holds it.
    reg.byName.emplace(raw->name(), raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) {
    auto& reg = Reg();
    auto it = reg.byFullName.find(fullName);
    return it == reg.byFullName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) {
    auto& reg = Reg();
    auto it = reg.byName.find(name);
    return it == reg.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Resolve(std::string_view name) {
    if (const TypeInfo* t = Find(name)) return t;
    return FindByName(name);
}

} // namespace tavrine
