/*
 * Plays a short flash by stepping an image through six sprites over its live time. Reset places
 * the flash and rewinds it, then Update turns its age into a frame number. Once the age passes the
 * live time, the last frame simply stays.
 */
#include "aircraft/ExplosionBullet.h"

#include "aircraft/BattleSpace.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"

#include <array>

namespace tavrine {

namespace {
constexpr std::array<std::string_view, ExplosionBullet::kFrameCount> kFrames = {
    "explosion_0", "explosion_1", "explosion_2", "explosion_3", "explosion_4", "explosion_5"};
} // namespace

const TypeInfo& ExplosionBullet::StaticType() {
    static TypeInfo& t = AddFields(RegisterClass<ExplosionBullet, Component>("Tavrine.ExplosionBullet",
                                                                             &EntityBase::StaticType()))
                             .Reference("icon", &ExplosionBullet::icon);
    return t;
}

std::string_view ExplosionBullet::Frame(int i) {
    if (i < 0) i = 0;
    if (i >= kFrameCount) i = kFrameCount - 1;
    return kFrames[static_cast<size_t>(i)];
}

void ExplosionBullet::OnEnable() {
    ExplosionBase<ExplosionBullet>::OnEnable();
    mAge = 0;
    // No frame has this number, so the first Update sets a sprite even for frame 0.
    mFrame = -1;
}

void ExplosionBullet::Reset(Vector2 uiPos) {
    BattleSpace::SetUIPos(rectTransform(), uiPos);
    isAlive = true;
    mAge = 0;
    mFrame = -1;
}

void ExplosionBullet::Update() {
    if (!icon) return;
    mAge += Time::deltaTime();
    // Keeps the division below valid when the live time is zero or negative.
    const float life = liveTime > 0 ? liveTime : 1;
    // With a life of 0.3 seconds, an age of 0.12 gives 2.4, so frame 2. At full life the result is
    // 6, which the next line brings back to 5.
    int frame = static_cast<int>(mAge / life * kFrameCount);
    if (frame >= kFrameCount) frame = kFrameCount - 1;
    // Sprite and alpha depend on the frame alone: 0 to 3 are opaque, 4 and 5 half transparent.
    if (frame == mFrame) return;
    mFrame = frame;
    icon->SetSprite(Frame(frame));
    // The last frames fade the flash out.
    icon->color.a = frame < kFrameCount - 2 ? 1.0f : 0.5f;
}

} // namespace tavrine
