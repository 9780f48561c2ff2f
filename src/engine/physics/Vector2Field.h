#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace tavrine {

// A registry member for a Vector2 field of a component, written in templates as [x, y].
template <class C> MemberInfo Vector2Field(std::string name, Vector2 C::*field) {
    MemberInfo m;
    m.name = std::move(name);
    m.get = [field](const void* o) {
        const Vector2& v = static_cast<const C*>(static_cast<const Component*>(o))->*field;
        return nlohmann::json::array({v.x, v.y});
    };
    m.set = [field](void* o, const nlohmann::json& j) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
        static_cast<C*>(static_cast<Component*>(o))->*field = {j[0].get<float>(), j[1].get<float>()};
        return true;
    };
    return m;
}

} // namespace tavrine
