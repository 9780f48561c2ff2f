#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Tween.h"

#include <array>

namespace tavrine {

class CanvasGroup;

// Every tweened motion of the ship: flying in on the main screen and hovering there, scaling back
// for a battle, flying away after a win, the crash after a loss and the blinking after a revival.
class AircraftAnimation : public Component {
    TAVRINE_TYPE(AircraftAnimation)

public:
    static constexpr int kPathPoints = 13;
    // Seconds a ship left low by a quick start takes to rise to its home height.
    static constexpr float kRiseTime = 0.5f;

    // The hover path (anchored positions), rebuilt by PlayStandby.
    std::array<Vector3, kPathPoints> path{};
    TweenHandle standByTweener;

    void PlayStandby();
    void StopStandBy();
    void PlayHomeIn();
    void PlayHomeOut();
    void PlayFlyAway();
    void PlayCrash();
    // Blinks the ship twice a second for `seconds`, then leaves it fully opaque.
    void PlayInvincible(float seconds);
    // Stops every tween on the ship's transform, and the blinking.
    void KillAll();

    // The backdrop scales with the ship on the main screen; its view registers itself here.
    static void SetBackdrop(GameObject* backdrop) { sBackdrop = backdrop; }
    // The backdrop's scale while the ship is home (the home-in zooms it there).
    static float BackdropHomeScale();

protected:
    void Awake() override;

private:
    CanvasGroup* Group();
    // The home point in the UI space (centre of the screen, the constants' home height).
    static Vector2 HomePoint();

    CanvasGroup* mGroup = nullptr;
    static inline WeakRef<GameObject> sBackdrop;
};

} // namespace tavrine
