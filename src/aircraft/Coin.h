#pragma once

#include "engine/core/Math.h"
#include "entities/EntityBaseT.h"

#include <array>

namespace tavrine {

// One small coin of a burst that flies from where coins were earned to the coin counter. It only
// animates: the amounts are credited elsewhere, before or after the flight.
class Coin : public EntityBaseT<Coin> {
    TAVRINE_TYPE(Coin)

public:
    static constexpr int kMaxCoins = 15;

    // Launches a burst of uiCoinCount coins (one below 2, at most 15) that bulge out around `from`
    // on an ellipse 210 wide and 300 high before they fly to `to`. Returns how many were launched.
    static int CreateGroup(Vector2 from, Vector2 to, int uiCoinCount);
    // How many coins a burst of uiCoinCount launches.
    static int BurstSize(int uiCoinCount);
    // Seconds a coin takes from its bulge point to the target.
    static float FlightTime(Vector2 bulge, Vector2 to);

    void Reset(Vector2 from, Vector2 to, Vector2 offset);
    // The landing sound, at most once per the constants' coinSfxInterval.
    static void PlaySound();

protected:
    // A coin taken back in flight (the battle ended) must not land later.
    void OnDisable() override;

private:
    std::array<Vector3, 2> mPath{};
};

} // namespace tavrine
