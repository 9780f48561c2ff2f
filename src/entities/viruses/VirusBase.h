#pragma once

#include "engine/core/Math.h"
#include "entities/EntityBase.h"
#include "tools/TimeUtil.h"

#include <array>
#include <string>

namespace tavrine {

class CircleCollider2D;
class EventBullet;
class GameObject;
class Image;
class TableVirus;
class Text;

// A virus on the battle field: drifts along its direction, bounces off the side bands and the top
// band, falls out at the bottom and comes back at the top, shows its hit points as a number and as
// one of six body colours, takes the bullet hits addressed to it and, at zero hit points, reports
// its death, explodes, splits while bigger than size 1 and may drop a buff. Kinds override the
// virtual steps.
class VirusBase : public EntityBase {
    TAVRINE_TYPE(VirusBase)

public:
    // Radius at scale 1, and the width of the bands that turn a virus at the field's edges.
    static constexpr float baseRadius = 125;
    static constexpr int kColorCount = 6;

    // Set up with the template.
    Text* hpText = nullptr;
    // The body sprite; its name is bodySprite + "_" + colour step.
    Image* body = nullptr;
    std::string bodySprite;

    int id = 0;
    const TableVirus* table = nullptr;
    float cd = 0; // skill countdown (s)
    float hp = 0;
    float hpTotal = 0;
    Vector2 hpRange{}; // the level's hit-point band (min, max), for the colour
    int size = 1;
    float speed = 0; // UI units per second
    Vector2 direction{};
    Vector2 position{}; // logical position in UI units, written to the object every move
    bool isInvincible = false;
    bool isMatrix = false; // placed by the wave spawner (true) or born from a split (false)
    float radius = 0;
    float scale = 1;
    int colorIndex = 0;
    bool isHitSlowdown = false;

    // Shared by every virus for the whole run: the buff tutorial's kill counter and its pending flag
    // (the same variables the kill buff rule reads).
    static int& killCount;
    static bool& isWaiting;

    virtual float speedMul() const { return mSpeedMul; }
    virtual void SetSpeedMul(float value) { mSpeedMul = value; }

    virtual void Reset(int id, float hp, int size, float speed, Vector2 pos, Vector2 direction,
                       Vector2 hpRange, bool isMatrix);
    void Stun(float duration);
    void PlayCure();
    // Distance between the two edges (centre distance minus both radii), at least 0.
    float GetDist(const VirusBase& other) const;
    // Shows colour step `colorIndex` and an empty label (pictures outside the battle).
    void SetColor(int colorIndex);
    void SetHp(float value);
    void SetInvincible(bool value) { isInvincible = value; }
    // Shows or hides the hit-point label (kinds that cannot be hurt for a while hide it).
    void ShowHpText(bool show);
    void SetDirection(Vector2 value) { direction = value; }
    void ForceRecycle();
    // A new virus of this virus's own kind, or none.
    VirusBase* Create() const;
    bool isHpFull() const { return hp >= hpTotal; }
    bool isStun() const { return mStunCD > 0; }
    float stunCD() const { return mStunCD; }
    // The object's position in the UI space (origin bottom-left).
    Vector2 uiPosition() const;
    // Leaves the field; every way out counts one step of daily task 5.
    bool Recycle() override;

    // The size scale of size n: entry n - 1 of the constants' virusSize, the index clamped.
    static float SizeScale(int size);
    // Hit points of each of the two pieces a virus of `hpTotal` splits into.
    static float SplitHp(float hpTotal);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    virtual void UpdateHp();
    virtual void UpdatePosition();
    virtual void UpdateScale();
    virtual void UpdateColor();
    virtual void OnSkillTrigger() {}
    virtual void UpdateCD();
    virtual void OnColorChanged(int index);
    // A kind's own per-frame work, run after the base steps while the battle is not frozen.
    virtual void Tick() {}

    // Frame time on the slowed battle clock, for the kinds' own countdowns.
    static float SlowedDeltaTime();

    void BeHit(float damage);
    void BeDead();
    void SetUIPosition(Vector2 ui);

    CircleCollider2D* collider2D = nullptr;
    GameObject* cureEffect = nullptr;
    GameObject* stunEffect = nullptr;

private:
    void OnEventBullet(const EventBullet& e);
    void PlayHurt();
    void RefreshKeys();
    // Hands each hit to the virus it names: one handler for every virus, not one per virus.
    static void RouteHit(const EventBullet& e);

    float mSpeedMul = 1;
    int mLastColorIndex = -1;
    float mLastHp = -1;
    float mKnockback = 0;
    float mShakeScale = 1;
    float mStunCD = 0;
    float mLastHitSlowdownTime = 0;
    float mLastScale = 1;
    float mHurtFlash = 0;
    float mCureCD = 0; // the heal effect shows until this runs out
    // Rate-limit keys of this virus, rebuilt when its uid changes (never per frame).
    IntervalGate mHurtGate, mHurtShakeGate; // the hurt flash and shake, limited per life
    int64_t mKeysUid = -1;
    std::array<std::string, kColorCount> mBodySprites;
};

} // namespace tavrine
