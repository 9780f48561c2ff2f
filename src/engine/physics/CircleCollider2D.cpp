#include "engine/physics/CircleCollider2D.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

const TypeInfo& CircleCollider2D::StaticType() {
    static TypeInfo& t =
        RegisterClass<CircleCollider2D, Component>("Tavrine.CircleCollider2D", &Collider2D::StaticType())
            .Field("radius", &CircleCollider2D::radius);
    return t;
}

ColliderShape CircleCollider2D::ShapeFrom(const Affine2D& m) const {
    // The columns of the map are the object's world axes; their lengths are its world scales.
    if (m.b == 0 && m.c == 0) {
        ColliderShape s;
        UnturnedShape(m, s);
        return s;
    }
    float scale = std::max(Vector2{m.a, m.b}.magnitude(), Vector2{m.c, m.d}.magnitude());
    return ColliderShape::Circle(m.Apply(offset), radius * scale);
}

} // namespace tavrine
