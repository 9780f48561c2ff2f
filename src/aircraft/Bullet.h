#pragma once

#include "engine/core/Math.h"
#include "engine/physics/ITriggerListener.h"
#include "entities/EntityBaseT.h"

#include <string>
#include <string_view>

namespace tavrine {

class Image;

// A shot of the main gun (target "Virus") or of a boss (target "Aircraft"). It slides sideways into
// its lane for bornCD seconds, flies straight, and leaves the field a little beyond the screen edge.
// A player's bullet that touches a live virus publishes one hit and goes back to its pool; a boss's
// bullet is judged by the ship's own collider.
class Bullet : public EntityBaseT<Bullet>, public ITriggerListener {
    TAVRINE_TYPE(Bullet)

public:
    static constexpr std::string_view kTagVirus = "Virus";
    static constexpr std::string_view kTagAircraft = "Aircraft";

    Image* icon = nullptr;
    // Seconds in which a new bullet slides from the fire point to its lane.
    float bornCD = 0.03f;
    Vector2 direction{0, 1};

    void Reset(Vector2 position, float offsetX, float damage, float speed, Vector2 direction,
               std::string_view targetTag);
    bool Recycle() override;

    const std::string& TargetTag() const { return mTargetTag; }
    float damage() const { return mDamage; }
    float speed() const { return mSpeed; }
    // The game's spacing of bullets: one volley travels BULLET_HEIGH before the next leaves, and
    // bullets of a volley fly BULLET_WIDTH apart.
    static float BULLET_HEIGH();
    static float BULLET_WIDTH();
    // The sprite a bullet shows for its target, the coin buff and the skin in use.
    static std::string_view SpriteFor(std::string_view targetTag, bool coinBuff, int skin);

    void OnTriggerEnter2D(Collider2D* other) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void PlayExplosion(Vector2 virusPos, float radius);
    // A boss's round shot is hit-tested as the round shot the player sees, not as the capsule.
    void FitHitBox(bool enemy);

    float mSpeed = 0;
    float mDamage = 0;
    float mSpeedMul = 0;
    std::string mTargetTag;
    Vector2 mShotHitBox{0, 0}; // the template's capsule box, read on the first reset
    bool mTweensKilled = false; // inside Recycle, after its tween kill
};

} // namespace tavrine
