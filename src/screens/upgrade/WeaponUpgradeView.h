#pragma once

#include "screens/upgrade/UpgradeViewBase.h"

namespace tavrine {

class WeaponLevelPanel;
class WeaponPanel;

// The weapon screen: power and speed of the equipped special weapon, and the choice of weapon.
class WeaponUpgradeView : public UpgradeViewBase {
    TAVRINE_TYPE(WeaponUpgradeView)

public:
    WeaponLevelPanel* weaponLevelPanel = nullptr;
    WeaponPanel* weaponPanel = nullptr;

protected:
    void Awake() override;
    void OnOpen() override;
    void Redraw() override;
};

} // namespace tavrine
