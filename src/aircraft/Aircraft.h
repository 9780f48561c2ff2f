#pragma once

#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/core/WeakRef.h"
#include "engine/physics/ITriggerListener.h"
#include "entities/EntityBaseT.h"
#include "services/ShipLink.h"

#include <cstdint>
#include <vector>

namespace tavrine {

class AircraftAnimation;
class AircraftFire;
class AircraftInputHandle;
class AircraftMovement;
class AircraftSkin;
class AircraftSupport;
class AircraftWeapon;
class Collider2D;
class RectTransform;

// The player's ship (tag "Aircraft"): the components that move, fire and animate it live on the same
// object and are wired here. In a battle a virus or a boss bullet touching it publishes the crash (the
// level mode decides what follows; a virus with a ShipContactShape only once that shape reaches the ship),
// a buff pick-up touching it is collected, also while it is
// invincible after a revival, and the support drone flies while the "support" buff lasts.
class Aircraft : public EntityBaseT<Aircraft>, public ITriggerListener, public IShip {
    TAVRINE_TYPE(Aircraft)

public:
    static constexpr float kCrashPointDistance = 40;

    // The ship in play: set while its object is active, none once it went back to its pool.
    static inline Aircraft* ins = nullptr;

    AircraftMovement* movement = nullptr;
    AircraftFire* firement = nullptr;
    AircraftAnimation* anima = nullptr;
    AircraftWeapon* weapon = nullptr;
    AircraftSkin* skin = nullptr;

    // Anchors; the children "headRoot", "crashPointRoot" and "crashPointRoot/crashPointPos" when the
    // template leaves them empty.
    RectTransform* mHeadRoot = nullptr;
    RectTransform* mCrashPointRoot = nullptr;
    RectTransform* mCrashPointPos = nullptr;

    // While true, viruses and hostile bullets do not crash the ship.
    bool isInvincible = false;

    // Back to the state of a fresh ship: vulnerable, gun released, no tween, weapon slot reloaded.
    void Reset();
    // Invincible and blinking for the constants' reviveInvincibleCD seconds.
    void Revive();
    void ShowCrashPoint(Vector2 offsetPos);
    void HideCrashPoint();
    // The nose in the UI space, where viruses aim and tether.
    Vector2 headPosition() const override;
    Vector2 uiPosition() const;
    AircraftSupport* support() const;
    AircraftInputHandle* inputHandle() const { return mInputHandle; }

    Component& shipComponent() override { return *this; }
    float moveSpeedRatio() const override;
    void SetMoveSpeedRatio(float ratio) override;

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Crash(Collider2D* other);
    void CheckNearViruses();

    // A virus whose collider overlaps the ship while its contact shape does not reach it yet; the
    // handle tells a recycled virus from the one that came near.
    struct NearVirus {
        WeakRef<Collider2D> collider;
        uint32_t handle = 0;
    };
    Task InvincibleWindow(float seconds);

    AircraftInputHandle* mInputHandle = nullptr;
    AircraftSupport* mSupport = nullptr;
    TaskHandle mInvincibleTask;
    std::vector<NearVirus> mNearViruses;
};

} // namespace tavrine
