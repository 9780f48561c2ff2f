#include "screens/home/HollowOutMask.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

const TypeInfo& HollowOutMask::StaticType() {
    static TypeInfo& t =
        RegisterClass<HollowOutMask, Component>("Tavrine.HollowOutMask", &Graphic::StaticType());
    return t;
}

void HollowOutMask::Awake() {
    _cacheTrans = &rectTransform();
}

RectTransform* HollowOutMask::target() const {
    return mTargetLife.expired() ? nullptr : _target;
}

void HollowOutMask::SetTarget(RectTransform* target, std::function<void()> callback) {
    _target = target;
    mTargetLife = target ? target->gameObject()->lifeTag() : std::weak_ptr<LifeTag>{};
    _callback = std::move(callback);
    _canRefresh = true;
    Refresh();
}

void HollowOutMask::LateUpdate() {
    // The target may move (a tween, a layout): follow it.
    if (_canRefresh) Refresh();
}

void HollowOutMask::Refresh() {
    if (!_cacheTrans) _cacheTrans = &rectTransform();
    Vector3 newMin{}, newMax{};
    if (RectTransform* t = target()) {
        Vector2 corners[4];
        t->GetWorldCorners(corners);
        const Affine2D toLocal = _cacheTrans->localToWorld().Inverse();
        Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (const Vector2& c : corners) {
            const Vector2 p = toLocal.Apply(c);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        // The hole never reaches past the veil's own edges.
        const Rect own = _cacheTrans->rect();
        newMin = {std::clamp(lo.x, own.x, own.x + own.width), std::clamp(lo.y, own.y, own.y + own.height), 0};
        newMax = {std::clamp(hi.x, own.x, own.x + own.width), std::clamp(hi.y, own.y, own.y + own.height), 0};
    }
    auto moved = [](Vector3 a, Vector3 b) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz >= 1e-10f;
    };
    const bool holeMoved = moved(newMin, _targetMin) || moved(newMax, _targetMax);
    _targetMin = newMin;
    _targetMax = newMax;
    if (holeMoved || !(mBuiltFor == _cacheTrans->rect()) || mMeshBuilds == 0) RebuildMesh();
}

void HollowOutMask::RebuildMesh() {
    // Outer corners (pivot taken into account by rect()), then the hole's, both counter-clockwise
    // from the bottom-left.
    const Rect r = _cacheTrans ? _cacheTrans->rect() : rectTransform().rect();
    const Vector2 outer[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    const Vector2 inner[4] = {{_targetMin.x, _targetMin.y},
                              {_targetMin.x, _targetMax.y},
                              {_targetMax.x, _targetMax.y},
                              {_targetMax.x, _targetMin.y}};
    for (int i = 0; i < 4; ++i) {
        mVertices[i] = {outer[i], {0, 0}};
        mVertices[4 + i] = {inner[i], {0, 0}};
    }
    mBuiltFor = r;
    ++mMeshBuilds;
}

bool HollowOutMask::IsRaycastLocationValid(Vector2 world) const {
    RectTransform* t = target();
    if (!t) return true;
    return !t->ContainsWorldPoint(world);
}

void HollowOutMask::Draw(const DrawContext& ctx) {
    const SDL_Color color = DrawColor(ctx);
    if (color.a == 0) return;
    const Affine2D& m = ctx.toPixel;
    if (ctx.target && std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f) {
        // Unturned on the software renderer: four rectangles around the hole, filled straight
        // into the pixels. As triangles the renderer blends every one through a temporary
        // screen-sized surface. The rectangles cover the pixels the triangles would (their
        // corners cut to whole pixels) with the same blend, so the veil looks the same.
        auto corner = [&](const MeshVertex& v) {
            const Vector2 p = m.Apply(v.position);
            return SDL_Point{static_cast<int>(p.x), static_cast<int>(p.y)};
        };
        const SDL_Point o0 = corner(mVertices[0]), o1 = corner(mVertices[2]);
        const SDL_Point h0 = corner(mVertices[4]), h1 = corner(mVertices[6]);
        const int x0 = std::min(o0.x, o1.x), x1 = std::max(o0.x, o1.x);
        const int y0 = std::min(o0.y, o1.y), y1 = std::max(o0.y, o1.y);
        const int hx0 = std::clamp(std::min(h0.x, h1.x), x0, x1),
                  hx1 = std::clamp(std::max(h0.x, h1.x), hx0, x1);
        const int hy0 = std::clamp(std::min(h0.y, h1.y), y0, y1),
                  hy1 = std::clamp(std::max(h0.y, h1.y), hy0, y1);
        const SDL_Rect* clip = ctx.clipped ? &ctx.clip : nullptr;
        ctx.target->Shade({x0, y0, x1 - x0, hy0 - y0}, color, clip);
        ctx.target->Shade({x0, hy0, hx0 - x0, hy1 - hy0}, color, clip);
        ctx.target->Shade({hx1, hy0, x1 - hx1, hy1 - hy0}, color, clip);
        ctx.target->Shade({x0, hy1, x1 - x0, y1 - hy1}, color, clip);
        return;
    }
    // Eight triangles: two per side of the frame between the outer edge and the hole.
    static constexpr int kIndices[24] = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5,
                                         2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
    ctx.Mesh(nullptr, mVertices, kIndices, color);
}

} // namespace tavrine
