/*
 * Launches a burst of pooled coins, each of which flies through its own random bulge point to a
 * shared target. CreateGroup picks the points, and Reset places a coin and starts its path tween.
 * When the tween completes, the coin asks for the landing sound and returns to its pool.
 */
#include "aircraft/Coin.h"

#include "aircraft/AircraftServices.h"
#include "aircraft/BattleSpace.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameRandom.h"
#include "engine/tween/Tween.h"
#include "tables/CT.h"
#include "tables/TableConst.h"
#include "tools/TimeUtil.h"

#include <cmath>

namespace tavrine {

namespace {
// A distance of 1000 units gives a flight of 1.5 seconds.
constexpr float kSecondsPerUnit = 0.0015f;
constexpr float kBulge = 300;
constexpr float kBulgeWidth = 0.7f;
} // namespace

const TypeInfo& Coin::StaticType() {
    static TypeInfo& t = RegisterClass<Coin, Component>("Tavrine.Coin", &EntityBase::StaticType());
    return t;
}

int Coin::BurstSize(int uiCoinCount) {
    if (uiCoinCount < 2) return 1;
    return uiCoinCount > kMaxCoins ? kMaxCoins : uiCoinCount;
}

float Coin::FlightTime(Vector2 bulge, Vector2 to) {
    return Vector2::Distance(bulge, to) * kSecondsPerUnit;
}

int Coin::CreateGroup(Vector2 from, Vector2 to, int uiCoinCount) {
    const int n = BurstSize(uiCoinCount);
    int launched = 0;
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(GameRandom::Range(0, 360)) * math::Deg2Rad;
        const Vector2 d{-std::cos(a), -std::sin(a)};
        Coin* coin = Create();
        if (!coin) break; // no template: the entity manager has said so
        // The point lies on the ellipse's edge, up to 210 units to either side of `from` and 300
        // above or below: an angle of 0 gives (-210, 0).
        coin->Reset(from, to, {d.x * kBulge * kBulgeWidth, d.y * kBulge});
        ++launched;
    }
    return launched;
}

void Coin::Reset(Vector2 from, Vector2 to, Vector2 offset) {
    RectTransform& rt = rectTransform();
    // A path left from an earlier flight would move this coin and recycle it too early.
    Tween::Kill(rt);
    BattleSpace::SetUIPos(rt, from);
    rt.anchoredZ = 0;
    isAlive = true;
    const Vector2 bulge = from + offset;
    const Vector2 a = BattleSpace::UIToAnchored(rt, bulge), b = BattleSpace::UIToAnchored(rt, to);
    mPath = {Vector3{a.x, a.y, 0}, Vector3{b.x, b.y, 0}};
    // The time is worked out from the second leg alone but covers the whole path, so coins that
    // bulge towards the target land sooner.
    Tween::AnchorPath(rt, mPath, FlightTime(bulge, to), 10).SetEase(Ease::Linear).OnComplete([this] {
        PlaySound();
        isAlive = false;
        Recycle();
    });
}

void Coin::OnDisable() {
    Tween::Kill(rectTransform());
}

void Coin::PlaySound() {
    // The interval's key is shared by all coins, so those landing close together make one sound.
    if (TimeUtil::CheckInterval("CoinSfx", CT::table().coinSfxInterval()))
        AircraftServices::PlaySound("coin");
}

} // namespace tavrine
