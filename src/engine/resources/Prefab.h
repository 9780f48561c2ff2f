#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace tavrine {

class GameObject;

// A template of objects (a view or an entity), read from JSON:
//   {"name": "MainView", "active": true, "tag": "Untagged",
//    "rect": {"anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5], "pos": [0,0], "z": 0,
//             "size": [0,0], "scale": [1,1,1], "rot": [0,0,0]},
//    "components": [{"type": "Tavrine.MainView", "fields": {"speed": 2, "title": {"$ref": "Top/Title"}}}],
//    "children": [ ...the same form... ]}
// A {"$ref": path} value names another object of the template by its path from the root ("" is the
// root itself). Unknown components, fields and paths fail the load with an error naming file and member.
class Prefab {
public:
    // Loads and checks a template from a resource path; cached, so a path is read once. None on error.
    static std::shared_ptr<Prefab> Load(std::string_view path);
    // Checks a template given as JSON text; `source` names it in error messages. None on error.
    static std::shared_ptr<Prefab> FromText(std::string_view text, std::string source);
    static void ClearCache();

    const std::string& source() const { return mSource; }
    const nlohmann::json& json() const { return mJson; }
    // Builds a copy under `parent` (or as a root of the active scene). The copy's root is made
    // inactive first and takes the template's active flag last, so every reference is filled
    // before any component wakes up. None if a member could not be set.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    std::string mSource;
    nlohmann::json mJson;
};

} // namespace tavrine
