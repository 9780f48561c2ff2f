#pragma once

#include "engine/core/Component.h"

#include <string>

namespace tavrine {

class RectTransform;
class WeaponBase;

// The ship's special-weapon slot. Resetting it reads the player's weapon: a new weapon type replaces
// the object under the slot with that type's template; a new level only resets the weapon in place.
class AircraftWeapon : public Component {
    TAVRINE_TYPE(AircraftWeapon)

public:
    static constexpr const char* kNoWeapon = "WeaponNone";

    // Parent of the weapon object; the child "weaponRoot" when the template leaves it empty.
    RectTransform* mWeaponRoot = nullptr;

    void Reset();
    WeaponBase* current() const { return mWeapon; }
    const std::string& lastWeaponType() const { return mLastWeaponType; }

protected:
    void Awake() override;

private:
    WeaponBase* mWeapon = nullptr;
    std::string mLastWeaponType;
    bool mLookedUpRoot = false;
};

} // namespace tavrine
