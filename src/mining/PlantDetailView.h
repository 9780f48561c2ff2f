#pragma once

#include "ui/ObjectRefList.h"
#include "ui/ViewBase.h"

#include <vector>

namespace tavrine {

class Image;
class Plant;
class PlantResourceElement;
class PlantUpgradeElement;
class RectTransform;
class Text;

// The detail panel of one owned planet: what it mines and how fast, and its three upgrades.
class PlantDetailView : public ViewBase {
    TAVRINE_TYPE(PlantDetailView)

public:
    Text* name = nullptr;
    Image* icon = nullptr;
    RectTransform* view = nullptr;
    // One per possible source of a planet; those beyond the planet's sources are hidden.
    std::vector<PlantResourceElement*> resourceElements;
    // Targets 0 (mining speed), 1 (carrier speed), 2 (carrier capacity).
    std::vector<PlantUpgradeElement*> upgradeElements;

    // The planet whose detail is shown; set before opening.
    static inline Plant* sPlant = nullptr;
    static PlantDetailView* Show(Plant* plant);

    void Refresh();
    void RefreshMined();
    void OnClickClose();

protected:
    void Awake() override;
    void OnOpen() override;
    void LateUpdate() override;

private:
    ObjectRefList<PlantResourceElement> mResourceRefs;
    ObjectRefList<PlantUpgradeElement> mUpgradeRefs;
};

} // namespace tavrine
