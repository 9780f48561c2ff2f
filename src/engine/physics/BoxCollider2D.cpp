#include "engine/physics/BoxCollider2D.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Vector2Field.h"

#include <cmath>

namespace tavrine {

const TypeInfo& BoxCollider2D::StaticType() {
    static TypeInfo& t =
        RegisterClass<BoxCollider2D, Component>("Tavrine.BoxCollider2D", &Collider2D::StaticType())
            .AddMember(Vector2Field("size", &BoxCollider2D::size));
    return t;
}

ColliderShape BoxCollider2D::ShapeFrom(const Affine2D& m) const {
    if (m.b == 0 && m.c == 0) {
        ColliderShape s;
        UnturnedShape(m, s);
        return s;
    }
    Vector2 colX{m.a, m.b}, colY{m.c, m.d};
    float scaleX = colX.magnitude(), scaleY = colY.magnitude();
    // A box scaled to nothing along x keeps the unturned axis; it has no width to collide with anyway.
    Vector2 axisX = scaleX > 1e-12f ? colX / scaleX : Vector2{1, 0};
    return ColliderShape::Box(m.Apply(offset), axisX, {size.x * 0.5f * scaleX, size.y * 0.5f * scaleY});
}

} // namespace tavrine
