#include "aircraft/bot/PlayerModel.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
// How close to the side edges a sweep turns, so the ship stays whole on screen.
constexpr float kSideMargin = 100;
// Above the advert banner along the bottom edge.
constexpr float kLowestRow = 300;
// The lifter: seconds between lifts and how long the finger stays up.
constexpr float kLiftGapMin = 3, kLiftGapMax = 7;
constexpr float kLiftMin = 0.3f, kLiftMax = 1.0f;

float Toward(float from, float to, float maxStep) {
    return std::clamp(to - from, -maxStep, maxStep);
}
} // namespace

std::optional<PlayerModel::Kind> PlayerModel::Parse(const std::string& name) {
    for (Kind k : {Kind::Bot, Kind::Still, Kind::Sweeper, Kind::Follower, Kind::Lifter})
        if (name == Name(k)) return k;
    return std::nullopt;
}

const char* PlayerModel::Name(Kind kind) {
    switch (kind) {
    case Kind::Bot:
        return "bot";
    case Kind::Still:
        return "still";
    case Kind::Sweeper:
        return "sweeper";
    case Kind::Follower:
        return "follower";
    case Kind::Lifter:
        return "lifter";
    }
    return "bot";
}

void PlayerModel::Reset(uint32_t seed) {
    mRandom = seed * 2654435761u + 12345u;
    if (mRandom == 0) mRandom = 1;
    mDirection = 1;
    mStarted = false;
    mStuckFrames = 0;
    mSeen.clear();
    mFollowX.reset();
    mLiftEnd = -1;
}

float PlayerModel::NextRandom() {
    // xorshift32: the model's own numbers leave the game's sequence as the battle drew it.
    mRandom ^= mRandom << 13;
    mRandom ^= mRandom >> 17;
    mRandom ^= mRandom << 5;
    return static_cast<float>(mRandom >> 8) / 16777216.0f;
}

float PlayerModel::SweepX(Vector2 ship, Vector2 field, float dt) {
    const float lo = kSideMargin, hi = std::max(lo, field.x - kSideMargin);
    // A ship held back by the field's own edge turns there too.
    mStuckFrames = std::abs(ship.x - mLastX) < 0.5f ? mStuckFrames + 1 : 0;
    mLastX = ship.x;
    if (mStuckFrames >= 3) {
        mDirection = -mDirection;
        mStuckFrames = 0;
    }
    if (ship.x >= hi)
        mDirection = -1;
    else if (ship.x <= lo)
        mDirection = 1;
    return std::clamp(ship.x + mDirection * kSweepSpeed * dt, lo, hi) - ship.x;
}

float PlayerModel::FollowX(Vector2 ship, const std::vector<Vector2>& viruses, float now, float dt) {
    const Vector2* lowest = nullptr;
    for (const Vector2& v : viruses)
        if (!lowest || v.y < lowest->y) lowest = &v;
    if (lowest) mSeen.emplace_back(now, lowest->x);
    // Acts on what it saw a reaction time ago; an empty field leaves the last aim in place.
    while (!mSeen.empty() && mSeen.front().first <= now - kReaction) {
        mFollowX = mSeen.front().second;
        mSeen.pop_front();
    }
    if (!mFollowX) return 0;
    return Toward(ship.x, *mFollowX, kFollowSpeed * dt);
}

PlayerModel::Step PlayerModel::Next(Vector2 ship, Vector2 field, const std::vector<Vector2>& viruses,
                                    float now, float dt) {
    if (!mStarted) {
        mStarted = true;
        mRowY = std::clamp(ship.y, kLowestRow, std::max(kLowestRow, field.y / 3 - 80));
        mNextLift = now + kLiftGapMin + NextRandom() * (kLiftGapMax - kLiftGapMin);
    }
    Step s;
    // Every model keeps to its row in the lower third, moving there at sweep speed.
    s.delta.y = Toward(ship.y, mRowY, kSweepSpeed * dt);
    switch (mKind) {
    case Kind::Bot:
    case Kind::Still:
        s.delta.x = Toward(ship.x, field.x * 0.5f, kSweepSpeed * dt);
        break;
    case Kind::Sweeper:
        s.delta.x = SweepX(ship, field, dt);
        break;
    case Kind::Follower:
        s.delta.x = FollowX(ship, viruses, now, dt);
        break;
    case Kind::Lifter:
        if (now >= mNextLift) {
            mLiftEnd = now + kLiftMin + NextRandom() * (kLiftMax - kLiftMin);
            mNextLift = mLiftEnd + kLiftGapMin + NextRandom() * (kLiftGapMax - kLiftGapMin);
        }
        if (now < mLiftEnd) {
            s.down = false;
            s.delta = {};
        } else {
            s.delta.x = SweepX(ship, field, dt);
        }
        break;
    }
    return s;
}

} // namespace tavrine
