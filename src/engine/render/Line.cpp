/*
 * Turns the points into one mesh of overlapping quads, one per segment, and sends it in a single
 * call with the graphic's colour. The vertex and index buffers are static and refilled on each
 * draw, so their capacity is reused by all lines.
 */
#include "engine/render/Line.h"

#include "engine/core/ClassRegistration.h"
#include "engine/render/UIJson.h"

namespace tavrine {

const TypeInfo& Line::StaticType() {
    static TypeInfo& t = RegisterClass<Line, Component>("Tavrine.Line", &Graphic::StaticType())
                             .Field("points", &Line::points)
                             .Field("width", &Line::width)
                             .Field("loop", &Line::loop);
    return t;
}

void Line::Draw(const DrawContext& ctx) {
    const SDL_Color c = DrawColor(ctx);
    const int n = static_cast<int>(points.size());
    if (c.a == 0 || n < 2 || width <= 0) return;
    static std::vector<MeshVertex> verts;
    static std::vector<int> idx;
    verts.clear();
    idx.clear();
    // Four points give 3 segments open and 4 looped. Two points never loop, as the way back would
    // cover the same segment twice.
    const int segments = loop && n > 2 ? n : n - 1;
    const float h = width * 0.5f;
    for (int i = 0; i < segments; ++i) {
        Vector2 a = points[i], b = points[(i + 1) % n];
        Vector2 d = (b - a).normalized();
        // A segment with no direction adds nothing; base comes from the vertex count, so the
        // indices stay right.
        if (d.sqrMagnitude() == 0) continue;
        // Each segment is a quad; extending it by half the width closes the joints.
        Vector2 side{-d.y * h, d.x * h};
        a -= d * h;
        b += d * h;
        const int base = static_cast<int>(verts.size());
        verts.push_back({a + side, {0, 0}});
        verts.push_back({b + side, {0, 0}});
        verts.push_back({b - side, {0, 0}});
        verts.push_back({a - side, {0, 0}});
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    ctx.Mesh(nullptr, verts, idx, c);
}

} // namespace tavrine
