#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tavrine {

// A list of references to other objects of a template, written as [{"$ref": "On"}, null, ...].
// The template loader fills single references itself but not lists, so a list member keeps the
// paths and the component finds the objects when it wakes (Resolve). Paths start at the
// component's own object: "" is the object itself, "Icon" a child, "../Other" a sibling.
template <class R> struct ObjectRefList {
    std::vector<std::string> paths;
    // False for null entries (empty slots).
    std::vector<bool> present;
    bool pending = false;

    // Fills `out` from the paths, once. A path that leads nowhere leaves its slot empty and is logged.
    void Resolve(GameObject* from, std::vector<R*>& out, std::string_view owner);
};

// Finds an object by a path from `from` ("../" climbs one parent); none when absent.
GameObject* FindRelative(GameObject* from, std::string_view path);
void LogMissingRef(std::string_view owner, std::string_view path);

template <class R>
void ObjectRefList<R>::Resolve(GameObject* from, std::vector<R*>& out, std::string_view owner) {
    if (!pending) return;
    pending = false;
    out.assign(paths.size(), nullptr);
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!present[i]) continue;
        GameObject* target = FindRelative(from, paths[i]);
        R* slot = nullptr;
        if (target) AssignReference(slot, target);
        if (!slot) LogMissingRef(owner, paths[i]);
        out[i] = slot;
    }
}

// The template member of such a list. Code may also fill the vector directly.
template <class T, class R>
MemberInfo RefListMember(std::string name, std::vector<R*> T::*field, ObjectRefList<R> T::*refs) {
    MemberInfo m;
    m.name = std::move(name);
    // Reads back as the number of slots; the objects themselves have no JSON form.
    m.get = [field](const void* o) { return nlohmann::json((static_cast<const T*>(o)->*field).size()); };
    m.set = [refs](void* o, const nlohmann::json& j) {
        if (!j.is_array()) return false;
        ObjectRefList<R> list;
        for (const auto& e : j) {
            if (e.is_null()) {
                list.paths.emplace_back();
                list.present.push_back(false);
            } else if (e.is_object() && e.contains("$ref") && e["$ref"].is_string()) {
                list.paths.push_back(e["$ref"].template get<std::string>());
                list.present.push_back(true);
            } else {
                return false;
            }
        }
        list.pending = true;
        static_cast<T*>(o)->*refs = std::move(list);
        return true;
    };
    return m;
}

} // namespace tavrine
