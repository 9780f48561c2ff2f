#pragma once

#include "engine/core/WeakRef.h"
#include "entities/viruses/VirusTwinShapes.h"

namespace tavrine {

class Component;
class IShip;
class RectTransform;

// A virus that tethers the ship: once the ship's nose comes within effect2 of its edge it takes the
// share effect1 off the ship's movement speed, showing a beam between them, and lets go beyond
// effect3. Several tethers stack multiplicatively; each gives back exactly its own share when it
// lets go, dies or leaves the field, and the ship is back at its untethered ratio once all have.
class VirusSlower : public VirusTwinShapes {
    TAVRINE_TYPE(VirusSlower)

public:
    // The beam: pivot at its top (the virus's centre), drawn downward, stretched to the ship.
    RectTransform* line = nullptr;

    bool isSlow() const { return mIsSlow; }

protected:
    const VirusSpriteSteps& shapeSteps() const override;
    void OnDisable() override;
    void Tick() override;

private:
    void Hold(IShip& ship);
    void Release();
    void ShowLine(Vector2 head);
    void HideLine();

    bool mIsSlow = false;
    // What this virus holds: the ship it slowed (valid while its component lives) and the factor it
    // applied.
    IShip* mHeld = nullptr;
    WeakRef<Component> mHeldLife;
    float mFactor = 1;
};

} // namespace tavrine
