/*
 * Turns JSON text into checked templates and builds object trees from them. FromText parses the
 * text and runs Check over the whole tree, and Load keeps the successful results in a process-wide
 * cache. Instantiate works in two passes: it creates the objects and components while gathering
 * their fields as Pending entries, then sets those fields once the tree is complete, so a
 * reference may name an object created later. The second pass uses the types and members it looks
 * up without testing them, relying on Check having accepted the same JSON.
 */
#include "engine/resources/Prefab.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Resources.h"

#include <map>

namespace tavrine {

using Json = nlohmann::json;

namespace {

// std::less<> lets Load search by string_view without first building a string.
std::map<std::string, std::shared_ptr<Prefab>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Prefab>, std::less<>> sCache;
    return sCache;
}

// An object whose "$ref" is not text counts as a plain value and goes to the member's ordinary
// setter.
bool IsRef(const Json& v) {
    return v.is_object() && v.contains("$ref") && v["$ref"].is_string();
}

// The node at a path of child names from `root`; none when a name is missing.
const Json* NodeAt(const Json& root, std::string_view path) {
    // "Top/Title" looks for Top among the root's children, then for Title among Top's. The first
    // child with a matching name wins, and an empty path gives the root itself.
    const Json* node = &root;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Json* next = nullptr;
        if (node->contains("children") && (*node)["children"].is_array())
            for (const auto& c : (*node)["children"])
                if (c.is_object() && c.value("name", std::string()) == part) {
                    next = &c;
                    break;
                }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node;
}

// Walks depth-first and stops at the first fault. Both root and node are passed because references
// are resolved from the root, however deep the component sits; `where` grows by one name per
// level, as in "MainView/Top", to place the message.
bool Check(const Json& root, const Json& node, const std::string& where, const std::string& source) {
    auto fail = [&](const std::string& what) {
        Log::Error("Template " + source + ": " + what + " at " + where);
        return false;
    };
    if (!node.is_object()) return fail("an object must be a JSON object");
    if (node.contains("name") && !node["name"].is_string()) return fail("\"name\" must be text");
    if (node.contains("components")) {
        if (!node["components"].is_array()) return fail("\"components\" must be a list");
        for (const auto& c : node["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return fail("a component needs a \"type\"");
            std::string type = c["type"];
            const TypeInfo* info = TypeRegistry::Resolve(type);
            // Instantiate and Build dereference the result of this same lookup, so a type that
            // cannot be found or created has to be refused here.
            if (!info || !info->IsSubclassOf(Component::StaticType()) || !info->canCreate())
                return fail("unknown component " + type);
            if (!c.contains("fields")) continue;
            if (!c["fields"].is_object()) return fail("fields of " + type + " must be an object");
            for (const auto& [field, value] : c["fields"].items()) {
                const MemberInfo* m = info->FindMember(field);
                if (!m) return fail("unknown field " + type + "." + field);
                // Only the kind of setter is settled here. Whether a value suits the member shows
                // when Instantiate calls that setter and it returns false.
                if (IsRef(value)) {
                    if (!m->setObject) return fail("field " + type + "." + field + " takes no reference");
                    if (!NodeAt(root, value["$ref"].get<std::string>()))
                        return fail("unknown path \"" + value["$ref"].get<std::string>() + "\" in " + type +
                                    "." + field);
                } else if (!m->set) {
                    return fail("field " + type + "." + field + " is read-only");
                }
            }
        }
    }
    if (node.contains("children")) {
        if (!node["children"].is_array()) return fail("\"children\" must be a list");
        for (const auto& child : node["children"])
            if (!Check(root, child, where + "/" + child.value("name", std::string("?")), source))
                return false;
    }
    return true;
}

template <class V> bool ReadVec(const Json& j, V& out, int n) {
    if (!j.is_array() || static_cast<int>(j.size()) < n) return false;
    // Numbers are gathered here first, so `out` keeps its old value when an element is not a
    // number. The array sets the limit: n may be at most 3. Extra elements in the JSON are
    // ignored.
    float v[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
    }
    if constexpr (std::is_same_v<V, Vector2>)
        out = {v[0], v[1]};
    else
        out = {v[0], v[1], v[2]};
    return true;
}

// An absent or ill-formed entry leaves that property of the transform as it was and logs nothing,
// because Check does not look at "rect".
void ApplyRect(const Json& r, RectTransform& rt) {
    if (!r.is_object()) return;
    if (r.contains("anchorMin")) ReadVec(r["anchorMin"], rt.anchorMin, 2);
    if (r.contains("anchorMax")) ReadVec(r["anchorMax"], rt.anchorMax, 2);
    if (r.contains("pivot")) ReadVec(r["pivot"], rt.pivot, 2);
    if (r.contains("pos")) ReadVec(r["pos"], rt.anchoredPosition, 2);
    if (r.contains("z") && r["z"].is_number()) rt.anchoredZ = r["z"].get<float>();
    if (r.contains("size")) ReadVec(r["size"], rt.sizeDelta, 2);
    if (r.contains("scale")) ReadVec(r["scale"], rt.localScale, 3);
    if (r.contains("rot")) ReadVec(r["rot"], rt.localEulerAngles, 3);
}

// `fields` points into the template's own JSON, so an entry is good only while that JSON lives
// unchanged. Instantiate uses the list up before it returns.
struct Pending {
    Component* component;
    const TypeInfo* type;
    const Json* fields;
};

// Objects are created parent first, and their fields join `pending` in the same order, which is
// the order they are set in later. Children can take their active flag at once because the root
// above them is still inactive.
GameObject* Build(const Json& node, GameObject* parent, std::vector<Pending>& pending) {
    GameObject* g = GameObject::Create(node.value("name", std::string("GameObject")), parent);
    if (parent) g->SetActive(node.value("active", true));
    if (node.contains("tag") && node["tag"].is_string()) g->SetTag(node["tag"]);
    if (node.contains("rect")) ApplyRect(node["rect"], g->rectTransform());
    if (node.contains("components"))
        for (const auto& c : node["components"]) {
            const TypeInfo* info = TypeRegistry::Resolve(c["type"].get<std::string>());
            Component* comp = g->AddComponent(*info);
            if (comp && c.contains("fields")) pending.push_back({comp, info, &c["fields"]});
        }
    if (node.contains("children"))
        for (const auto& child : node["children"])
            Build(child, g, pending);
    return g;
}

} // namespace

std::shared_ptr<Prefab> Prefab::FromText(std::string_view text, std::string source) {
    // The false turns exceptions off: bad text comes back as a discarded value, tested next.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("Template " + source + ": not valid JSON");
        return nullptr;
    }
    // value() throws on anything but an object, hence the test before asking for the name; Check
    // then reports the wrong type properly.
    if (!Check(j, j, j.is_object() ? j.value("name", std::string("?")) : "?", source)) return nullptr;
    auto p = std::make_shared<Prefab>();
    p->mSource = std::move(source);
    p->mJson = std::move(j);
    return p;
}

std::shared_ptr<Prefab> Prefab::Load(std::string_view path) {
    auto& cache = Cache();
    auto it = cache.find(path);
    // Callers of the same path share one Prefab. Failures are not stored, so a later call reads
    // the file again.
    if (it != cache.end()) return it->second;
    auto text = Resources::LoadText(path);
    if (!text) return nullptr; // a missing template is the caller's failure to report
    auto p = FromText(*text, std::string(path));
    if (p) cache.emplace(std::string(path), p);
    return p;
}

// Templates still held through a shared_ptr live on; only the next Load of a path reads its file
// anew.
void Prefab::ClearCache() {
    Cache().clear();
}

GameObject* Prefab::Instantiate(GameObject* parent) const {
    std::vector<Pending> pending;
    // The root starts inactive so that no component wakes before its references are filled.
    GameObject* root = GameObject::Create(mJson.value("name", std::string("GameObject")), parent);
    root->SetActive(false);
    if (mJson.contains("tag") && mJson["tag"].is_string()) root->SetTag(mJson["tag"]);
    if (mJson.contains("rect")) ApplyRect(mJson["rect"], root->rectTransform());
    if (mJson.contains("components"))
        for (const auto& c : mJson["components"]) {
            const TypeInfo* info = TypeRegistry::Resolve(c["type"].get<std::string>());
            Component* comp = root->AddComponent(*info);
            if (comp && c.contains("fields")) pending.push_back({comp, info, &c["fields"]});
        }
    if (mJson.contains("children"))
        for (const auto& child : mJson["children"])
            Build(child, root, pending);

    bool ok = true;
    for (const Pending& p : pending) {
        for (const auto& [field, value] : p.fields->items()) {
            const MemberInfo* m = p.type->FindMember(field);
            bool set = false;
            if (IsRef(value)) {
                std::string path = value["$ref"];
                // Check has already found this path in the JSON, and the tree has been built in
                // full by now, so the search can reach objects that come after the component.
                GameObject* target = path.empty() ? root : root->Find(path);
                set = m->setObject(p.component, target);
            } else {
                set = m->set(p.component, value);
            }
            if (!set) {
                Log::Error("Template " + mSource + ": field " + p.type->name() + "." + field +
                           " does not take the value " + value.dump());
                // The loop goes on after a failure so that one run logs all the values that do not
                // fit; the half-filled copy is destroyed afterwards.
                ok = false;
            }
        }
    }
    if (!ok) {
        GameObject::Destroy(root);
        return nullptr;
    }
    root->SetActive(mJson.value("active", true));
    return root;
}

} // namespace tavrine
