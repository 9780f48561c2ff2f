/*
 * Reads a JSON list of sprites into a flat list of entries and fills placeholders in SVG text.
 * Load fetches the text and hands it to Parse, which collects the palettes first because sprites
 * refer to them by name, then checks each sprite and multiplies it by the steps of its palette.
 * Parsing stops at the first problem with a message and returns no manifest. Expand works on its
 * own: it needs only a text and a map of values, such as the vars of an entry.
 */
#include "SpriteManifest.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tavrine {

namespace {

using Json = nlohmann::json;

// Shared by palette steps and sprites; where names the owner in the message. On failure out may
// already hold the earlier entries, so callers give up instead of using it.
bool ReadVars(const Json& node, std::map<std::string, std::string>& out, std::string& error,
              const std::string& where) {
    if (!node.is_object()) {
        error = where + ": vars must be an object of strings";
        return false;
    }
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!it.value().is_string()) {
            error = where + ": var " + it.key() + " is not a string";
            return false;
        }
        out[it.key()] = it.value().get<std::string>();
    }
    return true;
}

// Explicit ASCII ranges keep the check independent of the locale. Dots, slashes and spaces are
// refused, and the "_0" style suffix that palettes add stays within the same alphabet.
bool IsValidName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

} // namespace

std::optional<SpriteManifest> SpriteManifest::Parse(const std::string& text, std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // that the next test catches.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "manifest is not a JSON object";
        return std::nullopt;
    }

    std::map<std::string, std::vector<std::map<std::string, std::string>>> palettes;
    if (root.contains("palettes")) {
        const Json& node = root["palettes"];
        if (!node.is_object()) {
            error = "palettes must be an object";
            return std::nullopt;
        }
        for (auto it = node.begin(); it != node.end(); ++it) {
            // An empty palette is refused because a sprite using it would expand to no entries and
            // silently disappear.
            if (!it.value().is_array() || it.value().empty()) {
                error = "palette " + it.key() + " must be a non-empty array";
                return std::nullopt;
            }
            auto& steps = palettes[it.key()];
            for (const Json& step : it.value()) {
                std::map<std::string, std::string> vars;
                if (!ReadVars(step, vars, error, "palette " + it.key())) return std::nullopt;
                steps.push_back(std::move(vars));
            }
        }
    }

    if (!root.contains("sprites") || !root["sprites"].is_array()) {
        error = "manifest has no sprites array";
        return std::nullopt;
    }

    SpriteManifest manifest;
    std::set<std::string> seen;
    int index = 0;
    for (const Json& node : root["sprites"]) {
        // Until the name has been checked, messages identify the sprite by its position, counted
        // from 0; after that they use the name.
        std::string where = "sprite #" + std::to_string(index++);
        if (!node.is_object()) {
            error = where + " is not an object";
            return std::nullopt;
        }
        SpriteEntry base;
        if (!node.contains("name") || !node["name"].is_string() ||
            !IsValidName(node["name"].get<std::string>())) {
            error = where + ": name must be letters, digits and underscores";
            return std::nullopt;
        }
        base.name = node["name"].get<std::string>();
        where = "sprite " + base.name;
        if (!node.contains("source") || !node["source"].is_string()) {
            error = where + ": missing source";
            return std::nullopt;
        }
        base.source = node["source"].get<std::string>();
        // node is const, and indexing a const JSON object with an absent key is not allowed, so
        // contains has to come first. A null pointer stands for a missing size.
        const Json* size = node.contains("size") ? &node["size"] : nullptr;
        // Only integers pass: 64 is accepted, while 64.0 is a floating-point number and is
        // refused.
        if (!size || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
            !(*size)[1].is_number_integer()) {
            error = where + ": size must be [width, height]";
            return std::nullopt;
        }
        base.width = (*size)[0].get<int>();
        base.height = (*size)[1].get<int>();
        if (base.width <= 0 || base.height <= 0 || base.width > 4096 || base.height > 4096) {
            error = where + ": size out of range";
            return std::nullopt;
        }
        if (node.contains("border")) {
            const Json& b = node["border"];
            if (!b.is_array() || b.size() != 4) {
                error = where + ": border must be [left, bottom, right, top]";
                return std::nullopt;
            }
            for (int i = 0; i < 4; ++i) {
                if (!b[i].is_number_integer() || b[i].get<int>() < 0) {
                    error = where + ": border values must be non-negative integers";
                    return std::nullopt;
                }
                base.border[i] = b[i].get<int>();
            }
            // Opposite borders may meet but not overlap: with a width of 40, left 20 and right 20
            // are accepted, and 20 and 21 are not.
            if (base.border[0] + base.border[2] > base.width ||
                base.border[1] + base.border[3] > base.height) {
                error = where + ": border is larger than the sprite";
                return std::nullopt;
            }
        }
        if (node.contains("pivot")) {
            const Json& p = node["pivot"];
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
                error = where + ": pivot must be [x, y]";
                return std::nullopt;
            }
            base.pivot = {p[0].get<float>(), p[1].get<float>()};
        }
        if (node.contains("vars") && !ReadVars(node["vars"], base.vars, error, where)) return std::nullopt;

        // One manifest node can yield several entries. Both cases go through this list, so the
        // check for repeated names covers them alike.
        std::vector<SpriteEntry> expanded;
        if (node.contains("palette")) {
            if (!node["palette"].is_string() || !palettes.count(node["palette"].get<std::string>())) {
                error = where + ": unknown palette";
                return std::nullopt;
            }
            const auto& steps = palettes[node["palette"].get<std::string>()];
            for (size_t step = 0; step < steps.size(); ++step) {
                SpriteEntry e = base;
                // A sprite "gem" with a three-step palette becomes gem_0, gem_1 and gem_2. No
                // entry is called plain "gem", so Find("gem") does not return one of them.
                e.name = base.name + "_" + std::to_string(step);
                // emplace leaves existing keys alone, so the order sets the priority. Sprite vars
                // {A: x} and step vars {A: y, B: z} give A = x and B = z.
                for (const auto& [k, v] : steps[step])
                    e.vars.emplace(k, v); // the sprite's own vars win
                // Added last, so a STEP defined by the sprite or the palette takes precedence over
                // the step number.
                e.vars.emplace("STEP", std::to_string(step));
                expanded.push_back(std::move(e));
            }
        } else {
            expanded.push_back(std::move(base));
        }
        for (SpriteEntry& e : expanded) {
            // Checked after expansion, so a sprite written out as "gem_1" also clashes with the
            // second step of a palette sprite "gem".
            if (!seen.insert(e.name).second) {
                error = "sprite name " + e.name + " is used twice";
                return std::nullopt;
            }
            manifest.mSprites.push_back(std::move(e));
        }
    }
    return manifest;
}

std::optional<SpriteManifest> SpriteManifest::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto manifest = Parse(buffer.str(), error);
    // Parse knows nothing of the file, so the path is put in front of its message here.
    if (!manifest) error = path + ": " + error;
    return manifest;
}

// Linear search for an exact match, null when there is none. The pointer refers into this
// manifest's own list, so it must not outlive the manifest.
const SpriteEntry* SpriteManifest::Find(const std::string& name) const {
    for (const SpriteEntry& e : mSprites)
        if (e.name == name) return &e;
    return nullptr;
}

// Copies the text through, replacing each token with its value; text without tokens comes back
// unchanged. For "a{{C}}b", open is 1, close is 4, the token is "C" and scanning resumes at 6.
// Inserted values are not scanned again, so a value containing "{{" stays as it is.
std::optional<std::string> SpriteManifest::Expand(const std::string& svg,
                                                  const std::map<std::string, std::string>& vars,
                                                  std::string& error) {
    std::string out;
    out.reserve(svg.size());
    size_t pos = 0;
    while (true) {
        size_t open = svg.find("{{", pos);
        if (open == std::string::npos) {
            out.append(svg, pos, std::string::npos);
            return out;
        }
        size_t close = svg.find("}}", open + 2);
        if (close == std::string::npos) {
            error = "unterminated {{ token";
            return std::nullopt;
        }
        // The token is used exactly as written, so spaces inside the braces are part of the key.
        std::string token = svg.substr(open + 2, close - open - 2);
        auto it = vars.find(token);
        // An unknown token is an error instead of being left in the text, so a misspelt name is
        // reported and not drawn.
        if (it == vars.end()) {
            error = "no value for token {{" + token + "}}";
            return std::nullopt;
        }
        out.append(svg, pos, open - pos);
        out += it->second;
        pos = close + 2;
    }
}

} // namespace tavrine
