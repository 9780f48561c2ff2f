#pragma once

#include "aircraft/WeaponBase.h"
#include "engine/core/Math.h"

namespace tavrine {

class RectTransform;

// A weapon of two pods beside the ship that fire in turn; each pod shows how far its shot has
// recharged by growing from nothing.
class WeaponTwinPods : public WeaponBase {
    TAVRINE_TYPE(WeaponTwinPods)

public:
    RectTransform* unit1 = nullptr;
    RectTransform* unit2 = nullptr;

    int unitCount() const override { return 2; }
    // The pod of unit `index` (0: unit1, 1: unit2), or none.
    RectTransform* Pod(int index) const;
    // The pod's UI position; the weapon's own when the pod is missing.
    Vector2 PodPosition(int index) const;

protected:
    void Update() override;
    // Shows the fill of each pod: a uniform scale by default.
    virtual void UpdatePod(RectTransform& pod, float fill);
};

} // namespace tavrine
