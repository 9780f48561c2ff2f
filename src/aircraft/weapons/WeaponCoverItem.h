#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ITriggerListener.h"

namespace tavrine {

class Collider2D;
class VirusBase;
class WeaponCover;

// One orb of the shield. It glides to its place in the ring or the fan, grows with its recharge and,
// while ready, tells its shield about the first live, vulnerable virus it touches.
class WeaponCoverItem : public Component, public ITriggerListener {
    TAVRINE_TYPE(WeaponCoverItem)

public:
    // Told when a ready orb touches a live virus (the orb's index and the virus).
    using Callback = void (*)(WeaponCover* owner, int index, VirusBase* virus);
    Callback onCollider = nullptr;
    WeaponCover* owner = nullptr;

    int shape = 0; // 0 ring, 1 fan
    Collider2D* collider2D = nullptr;
    bool isReady = false;
    int index = -1;
    float fill = 0;   // how far recharged, 0..1
    float area = 0;   // diameter of the shape
    Vector2 tarPos{}; // the place in the shape, before the fill draws it in
    float tarRot = 0; // degrees about the view axis

    // Ready orbs strike (collider on); spent ones wait for their recharge (collider off).
    void SetReady(bool ready);
    // Where orb `index` sits in `shape` for a shape of diameter `area`.
    void SetShape(int shape);
    static void Layout(int shape, int index, float area, Vector2& pos, float& rotation);

    void OnTriggerEnter2D(Collider2D* other) override;

protected:
    void Update() override;
};

} // namespace tavrine
