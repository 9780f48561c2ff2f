/*
 * Rebuilds one object of a view from the view's JSON template instead of duplicating the live
 * object. PartOf() climbs to the owning view, turns the route into a path, follows it through the
 * template and makes a separate prefab from that node once Rebase() has rewritten its references.
 * Copy() instantiates that prefab, so changes made to the original at run time, apart from its
 * name, do not carry over.
 */
#include "ui/TemplateCopy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "ui/UIManager.h"
#include "ui/ViewBase.h"

#include <map>
#include <string>
#include <vector>

namespace tavrine {

namespace {

using Json = nlohmann::json;

bool IsRef(const Json& v) {
    return v.is_object() && v.contains("$ref") && v["$ref"].is_string();
}

// Rewrites the template references (field values naming an object by its path from the view root)
// so they start at the copied part; false when one points outside the part. Lists of references
// are relative to their own object already and stay as they are.
bool Rebase(Json& node, const std::string& prefix, std::string& outside) {
    if (node.contains("components") && node["components"].is_array())
        for (auto& c : node["components"]) {
            if (!c.is_object() || !c.contains("fields") || !c["fields"].is_object()) continue;
            for (auto& [field, value] : c["fields"].items()) {
                if (!IsRef(value)) continue;
                std::string path = value["$ref"];
                // For the part List/Item, a reference to List/Item becomes the empty path and
                // List/Item/Icon becomes Icon. The slash in the second test keeps List/Item2 from
                // passing as inside.
                if (path == prefix)
                    value["$ref"] = "";
                else if (path.rfind(prefix + "/", 0) == 0)
                    value["$ref"] = path.substr(prefix.size() + 1);
                else {
                    outside = path;
                    return false;
                }
            }
        }
    if (node.contains("children") && node["children"].is_array())
        for (auto& child : node["children"])
            if (child.is_object() && !Rebase(child, prefix, outside)) return false;
    return true;
}

const Json* ChildNamed(const Json& node, const std::string& name) {
    if (!node.contains("children") || !node["children"].is_array()) return nullptr;
    // A node without a name counts as GameObject; among children of the same name the first is
    // taken.
    for (const auto& c : node["children"])
        if (c.is_object() && c.value("name", std::string("GameObject")) == name) return &c;
    return nullptr;
}

// Keyed by the view template (held, so its address stays its own) and the part's path.
struct Part {
    std::shared_ptr<Prefab> view, part;
};
std::map<std::pair<const Prefab*, std::string>, Part>& Parts() {
    static std::map<std::pair<const Prefab*, std::string>, Part> sParts;
    return sParts;
}

} // namespace

std::shared_ptr<Prefab> TemplateCopy::PartOf(GameObject* original) {
    if (!original) return nullptr;
    ViewBase* view = nullptr;
    std::vector<std::string> names;
    for (GameObject* g = original; g; g = g->parent()) {
        // The nearest view wins, and its own name stays out of the path. Names are gathered from
        // the bottom up, which is why they are read backwards below.
        if ((view = g->GetComponent<ViewBase>())) break;
        names.push_back(g->name());
    }
    // No names means the original is the view's root itself, which is not a part of it.
    if (!view || names.empty()) {
        Log::Error("Can't copy " + original->name() + ": it is not part of a view");
        return nullptr;
    }
    UIManager* ui = UIManager::Instance();
    std::shared_ptr<Prefab> viewPrefab =
        ui->loadViewFunc ? ui->loadViewFunc(view->GetType().name()) : nullptr;
    if (!viewPrefab) {
        Log::Error("Can't copy " + original->name() + ": no template for " + view->GetType().name());
        return nullptr;
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path += (path.empty() ? "" : "/") + *it;
    // One entry per template and path, so objects sharing a path share one prefab. Failures are
    // not stored and are tried again on the next call.
    auto key = std::make_pair(viewPrefab.get(), path);
    if (auto it = Parts().find(key); it != Parts().end()) return it->second.part;

    const Json* node = &viewPrefab->json();
    for (auto it = names.rbegin(); it != names.rend() && node; ++it)
        node = ChildNamed(*node, *it);
    if (!node) {
        Log::Error("Can't copy " + original->name() + ": " + path + " is not in " + viewPrefab->source());
        return nullptr;
    }
    // A copy, since Rebase() edits in place and may stop halfway, and the view's own template must
    // stay unchanged.
    Json part = *node;
    std::string outside;
    if (!Rebase(part, path, outside)) {
        Log::Error("Can't copy " + path + " of " + viewPrefab->source() + ": it refers to " + outside +
                   ", outside the copied part");
        return nullptr;
    }
    std::shared_ptr<Prefab> prefab = Prefab::FromText(part.dump(), viewPrefab->source() + "/" + path);
    if (prefab) Parts().emplace(key, Part{viewPrefab, prefab});
    return prefab;
}

GameObject* TemplateCopy::Copy(GameObject* original, GameObject* parent) {
    std::shared_ptr<Prefab> part = PartOf(original);
    if (!part) return nullptr;
    GameObject* copy = part->Instantiate(parent);
    if (copy) copy->SetName(original->name());
    return copy;
}

} // namespace tavrine
