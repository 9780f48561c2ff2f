#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <string>

namespace tavrine {

// Template values of the UI: Vector2 as [x, y], Vector3 as [x, y, z], Rect as [x, y, w, h],
// Color as [r, g, b, a] (0..1, alpha optional) or "#rrggbb" / "#rrggbbaa".
// Reading throws nlohmann's type_error on a value of the wrong shape, which the template loader
// reports as a field that does not fit.

inline void to_json(nlohmann::json& j, const Vector2& v) {
    j = nlohmann::json::array({v.x, v.y});
}
inline void from_json(const nlohmann::json& j, Vector2& v) {
    if (!j.is_array() || j.size() < 2) throw nlohmann::json::type_error::create(302, "expected [x, y]", &j);
    v = {j[0].get<float>(), j[1].get<float>()};
}

inline void to_json(nlohmann::json& j, const Vector3& v) {
    j = nlohmann::json::array({v.x, v.y, v.z});
}
inline void from_json(const nlohmann::json& j, Vector3& v) {
    if (!j.is_array() || j.size() < 2)
        throw nlohmann::json::type_error::create(302, "expected [x, y, z]", &j);
    v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
}

inline void to_json(nlohmann::json& j, const Rect& r) {
    j = nlohmann::json::array({r.x, r.y, r.width, r.height});
}
inline void from_json(const nlohmann::json& j, Rect& r) {
    if (!j.is_array() || j.size() < 4)
        throw nlohmann::json::type_error::create(302, "expected [x, y, w, h]", &j);
    r = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

// Parses "#rgb", "#rrggbb" or "#rrggbbaa"; false on anything else.
bool ParseHexColor(const std::string& text, Color& out);

inline void to_json(nlohmann::json& j, const Color& c) {
    j = nlohmann::json::array({c.r, c.g, c.b, c.a});
}
inline void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        if (!ParseHexColor(j.get<std::string>(), c))
            throw nlohmann::json::type_error::create(302, "expected a colour \"#rrggbb(aa)\"", &j);
        return;
    }
    if (!j.is_array() || j.size() < 3)
        throw nlohmann::json::type_error::create(302, "expected [r, g, b, a]", &j);
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}

} // namespace tavrine

#include "engine/core/TypeRegistry.h"

#include <vector>

namespace tavrine {

// A member holding an enumeration, written in templates by name ("Sliced") or by number (1).
template <class T, class E>
MemberInfo EnumMember(std::string name, E T::*field, std::vector<std::string> names) {
    MemberInfo m;
    m.name = std::move(name);
    m.get = [field, names](const void* o) {
        int v = static_cast<int>(static_cast<const T*>(o)->*field);
        return v >= 0 && v < static_cast<int>(names.size()) ? nlohmann::json(names[v]) : nlohmann::json(v);
    };
    m.set = [field, names](void* o, const nlohmann::json& j) {
        int v = -1;
        if (j.is_string()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == j.get<std::string>()) v = static_cast<int>(i);
        } else if (j.is_number_integer()) {
            v = j.get<int>();
        }
        if (v < 0 || v >= static_cast<int>(names.size())) return false;
        static_cast<T*>(o)->*field = static_cast<E>(v);
        return true;
    };
    return m;
}

} // namespace tavrine
