/*
 * Maps units 0 and 1 to their pod transforms and on every update passes each pod its unit's
 * recharge fill. Derived weapons use PodPosition as the muzzle and may extend UpdatePod.
 */
#include "aircraft/weapons/WeaponTwinPods.h"

#include "aircraft/BattleSpace.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/RectTransform.h"

namespace tavrine {

const TypeInfo& WeaponTwinPods::StaticType() {
    static TypeInfo& t =
        RegisterClass<WeaponTwinPods, Component>("Tavrine.WeaponTwinPods", &WeaponBase::StaticType())
            .Reference("unit1", &WeaponTwinPods::unit1)
            .Reference("unit2", &WeaponTwinPods::unit2);
    return t;
}

RectTransform* WeaponTwinPods::Pod(int index) const {
    // An index other than 0 or 1 gives null, the same as an unset pod.
    return index == 0 ? unit1 : index == 1 ? unit2 : nullptr;
}

Vector2 WeaponTwinPods::PodPosition(int index) const {
    const RectTransform* pod = Pod(index);
    return BattleSpace::UIPos(pod ? *pod : rectTransform());
}

void WeaponTwinPods::Update() {
    WeaponBase::Update();
    for (int i = 0; i < 2; ++i)
        if (RectTransform* pod = Pod(i)) UpdatePod(*pod, GetUnitFill(i));
}

void WeaponTwinPods::UpdatePod(RectTransform& pod, float fill) {
    // A fill of 0.25 draws the pod at quarter size.
    pod.localScale = {fill, fill, fill};
}

} // namespace tavrine
