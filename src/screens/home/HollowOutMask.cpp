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
    const Affine2D& m = ctx.toPixel;
    if (std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f) {
        // Unturned, the frame is four bands: a screen-sized veil fills several times faster as
        // rectangles than as triangles on the software renderer.
        const Vector2 lo = mVertices[0].position, hi = mVertices[2].position;
        const float x0 = std::clamp(mVertices[4].position.x, lo.x, hi.x);
        const float y0 = std::clamp(mVertices[4].position.y, lo.y, hi.y);
        const float x1 = std::clamp(mVertices[6].position.x, x0, hi.x);
        const float y1 = std::clamp(mVertices[6].position.y, y0, hi.y);
        const Rect bands[4] = {{lo.x, lo.y, hi.x - lo.x, y0 - lo.y},
                               {lo.x, y1, hi.x - lo.x, hi.y - y1},
                               {lo.x, y0, x0 - lo.x, y1 - y0},
                               {x1, y0, hi.x - x1, y1 - y0}};
        for (const Rect& band : bands)
            if (band.width > 0 && band.height > 0) ctx.Solid(band, color);
        return;
    }
    // Eight triangles: two per side of the frame between the outer edge and the hole.
    static constexpr int kIndices[24] = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5,
                                         2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
    ctx.Mesh(nullptr, mVertices, kIndices, color);
}

} // namespace tavrine
