#pragma once

#include "engine/core/Math.h"
#include "ui/ObjectRefList.h"
#include "ui/ViewBase.h"

#include <vector>

namespace tavrine {

class Bee;
class Button;
class Image;
class Line;
class Plant;

// The star map of the mining planet: the aircraft in the middle, the planet buttons around it and
// one carrier per planet flying between them.
class PlantView : public ViewBase {
    TAVRINE_TYPE(PlantView)

public:
    Button* carge = nullptr;
    Image* aircraft = nullptr;
    // In list order the planets get ids 1, 2, 3, ...; carrier k serves planet k.
    std::vector<Plant*> plants;
    std::vector<Bee*> bees;
    // Flight lanes, one per planet, drawn once the planet is owned.
    std::vector<Line*> routes;
    // Where the carriers' floating tips appear.
    GameObject* tipRoot = nullptr;

    static constexpr float kAircraftSlideTime = 0.3f;

    void OnClickClose();
    void OnClickCarge();

protected:
    void Awake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void ShowSkin();
    void RefreshSpeeds();
    void RefreshRoutes();

    Vector2 mAircraftHome;
    ObjectRefList<Plant> mPlantRefs;
    ObjectRefList<Bee> mBeeRefs;
    ObjectRefList<Line> mRouteRefs;
};

} // namespace tavrine
