#pragma once

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/render/Graphic.h"

#include <array>
#include <functional>

namespace tavrine {

class RectTransform;

// A dimming veil with a rectangular hole cut where the target sits. It draws as a frame of eight
// triangles around the hole; a tap counts as hitting it only outside the hole, so what lies under
// the hole can still be tapped.
class HollowOutMask : public Graphic {
    TAVRINE_TYPE(HollowOutMask)

public:
    // Makes the hole the target's rectangle (none: no hole) and keeps it there as the target moves.
    void SetTarget(RectTransform* target, std::function<void()> callback = {});

    // Whether a tap at a world (UI-space) point falls on the veil rather than into the hole.
    bool IsRaycastLocationValid(Vector2 world) const;
    Vector3 targetMin() const { return _targetMin; }
    Vector3 targetMax() const { return _targetMax; }
    // How often the mesh was rebuilt (a still target leaves it alone).
    int meshBuilds() const { return mMeshBuilds; }

    void Draw(const DrawContext& ctx) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Refresh();
    void RebuildMesh();

    RectTransform* target() const;

    // The target's rect transform, read only while its object lives.
    RectTransform* _target = nullptr;
    std::weak_ptr<LifeTag> mTargetLife;
    Vector3 _targetMin{}, _targetMax{};
    bool _canRefresh = false;
    std::function<void()> _callback;
    RectTransform* _cacheTrans = nullptr;
    std::array<MeshVertex, 8> mVertices{};
    Rect mBuiltFor{};
    int mMeshBuilds = 0;
};

} // namespace tavrine
