#pragma once

#include "engine/core/Math.h"
#include "entities/EntityBaseT.h"

namespace tavrine {

class Image;

// A buff pick-up floating in the battle (collider tagged "Buff"; the aircraft collects it). It bounces
// inside the field, stays for its buff's duration in real seconds and flickers for the last
// `flickerTime` of them.
class Buff : public EntityBaseT<Buff> {
    TAVRINE_TYPE(Buff)

public:
    Image* icon = nullptr;
    float flickerTime = 3;
    float radius = 30;
    int buffID = 0;

    void Reset(int buffID, Vector2 position, Vector2 direction, float speed);
    void ForceRecycle();

    // Speed and heading of a released pick-up, from the constants' ranges: the down vector turned
    // counter-clockwise by the drawn angle.
    static float SpawnSpeed();
    static Vector2 SpawnDirection();

    float cd() const { return mCD; }
    Vector2 direction() const { return mDirection; }
    bool isFlickering() const { return mFlicker; }
    Vector2 uiPosition() const;

protected:
    void Update() override;

private:
    void StartFlicker();
    void StopFlicker();
    void SetIconAlpha(float alpha);

    Vector2 mDirection{};
    float mSpeed = 0;
    float mCD = 0;
    bool mFlicker = false;
};

} // namespace tavrine
