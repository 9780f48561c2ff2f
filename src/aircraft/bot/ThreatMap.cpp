#include "aircraft/bot/ThreatMap.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
// Times ahead at which a place is judged, and how much each counts: the near future is certain and
// deadly, the far one only a hint.
constexpr float kHoldTimes[] = {0.0f, 0.12f, 0.25f, 0.4f, 0.6f, 0.85f, 1.15f, 1.5f};
constexpr float kHoldWeights[] = {4.0f, 3.0f, 2.0f, 1.4f, 1.0f, 0.6f, 0.35f, 0.2f};
constexpr int kPathSamples = 6;
constexpr float kPathWeight = 1.5f; // per sample: flying through a virus is as bad as waiting in one
constexpr float kHit = 1000;        // cost of a predicted touch
constexpr float kNearScale = 120;   // how far (beyond touching) a thing still worries the bot
constexpr float kNear = 6;          // cost of a thing that passes close
constexpr float kShootReward = 30;  // per virus above the place, scaled by its weight
constexpr float kBuffReward = 60;
constexpr float kTravelCost = 0.008f; // per unit of distance
constexpr float kHeightCost = 0.01f;  // per unit above the lowest row
constexpr float kLowestY = 260.0f;    // the ship's nose stays clear of the bottom banner
constexpr float kStayBonus = 3;
// A ship against a side wall has half the ways out, and viruses turn there right over it.
constexpr float kWallBand = 180;
constexpr float kWallCost = 25;

// A virus bounces off the side bands; predict that so a ship by the wall is not surprised.
Vector2 Predict(const ThreatMap::Thing& t, float dt, float width) {
    Vector2 p = t.position + t.velocity * dt;
    if (t.kind == ThreatMap::Kind::Virus && width > 250) {
        const float lo = 125, hi = width - 125;
        if (p.x < lo)
            p.x = lo + (lo - p.x);
        else if (p.x > hi)
            p.x = hi - (p.x - hi);
    }
    return p;
}
} // namespace

float ThreatMap::DangerAt(Vector2 p, float t) const {
    float danger = 0;
    for (const Thing& th : mThings) {
        if (th.kind == Kind::GoodBuff) continue;
        const Vector2 q = Predict(th, t, mWidth);
        const float reach = th.radius + settings.shipRadius + settings.safetyMargin;
        const float d = Vector2::Distance(p, q) - reach;
        const float scale = th.kind == Kind::BadBuff ? 0.5f : 1.0f;
        if (d < 0)
            danger += kHit * scale * (1 + std::min(1.0f, -d / reach));
        else if (d < kNearScale * 3)
            danger += kNear * scale * std::exp(-d / kNearScale);
    }
    return danger;
}

float ThreatMap::Score(Vector2 ship, Vector2 c) const {
    float cost = 0;
    const float dist = Vector2::Distance(ship, c);
    const float travel = settings.fingerSpeed > 0 ? dist / settings.fingerSpeed : 0;

    // On the way there.
    for (int i = 1; i <= kPathSamples; ++i) {
        const float f = static_cast<float>(i) / kPathSamples;
        cost += DangerAt(Vector2::Lerp(ship, c, f), travel * f) * kPathWeight;
    }
    // Waiting there.
    for (size_t i = 0; i < std::size(kHoldTimes); ++i)
        cost += DangerAt(c, travel + kHoldTimes[i]) * kHoldWeights[i];

    float reward = 0;
    for (const Thing& th : mThings) {
        if (th.kind == Kind::Virus && th.position.y > c.y) {
            // A virus above the place is in the stream of bullets if it overlaps the column.
            const float dx = std::fabs(Predict(th, travel + 0.2f, mWidth).x - c.x);
            if (dx < th.radius + 30) reward += kShootReward * th.weight * (1 - dx / (th.radius + 30));
        } else if (th.kind == Kind::GoodBuff) {
            const Vector2 q = Predict(th, travel, mWidth);
            reward += kBuffReward * std::exp(-Vector2::Distance(q, c) / 90);
        }
    }
    cost += dist * kTravelCost + std::max(0.0f, c.y - settings.rowY[0]) * kHeightCost;
    if (mWidth < 1e8f) {
        const float wall = std::min(c.x, mWidth - c.x);
        if (wall < kWallBand) cost += kWallCost * (1 - wall / kWallBand);
    }
    return cost - reward;
}

Vector2 ThreatMap::Choose(Vector2 ship, Vector2 field, Vector2 previous) {
    const float w = field.x, h = field.y;
    mWidth = w;
    auto clampToField = [&](Vector2 p) {
        return Vector2{std::clamp(p.x, 40.0f, std::max(40.0f, w - 40)),
                       std::clamp(p.y, kLowestY, std::max(kLowestY, h * 0.65f))};
    };

    mCandidates.clear();
    const int cols = std::max(2, settings.columns);
    for (float y : settings.rowY)
        for (int i = 0; i < cols; ++i)
            mCandidates.push_back(
                clampToField({w * (static_cast<float>(i) + 0.5f) / static_cast<float>(cols), y}));
    // Short steps round the ship, for a dodge that does not cross the field.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45.0f * 3.14159265f / 180.0f;
        for (float d : {60.0f, 120.0f, 240.0f, 400.0f})
            mCandidates.push_back(clampToField(ship + Vector2{std::cos(a), std::sin(a)} * d));
    }
    for (const Thing& th : mThings)
        if (th.kind == Kind::GoodBuff) mCandidates.push_back(clampToField(th.position));
    mCandidates.push_back(clampToField(ship));
    mCandidates.push_back(clampToField(previous));

    Vector2 best = clampToField(previous);
    float bestScore = Score(ship, best) - kStayBonus;
    for (const Vector2& c : mCandidates) {
        const float s = Score(ship, c);
        if (s < bestScore) {
            bestScore = s;
            best = c;
        }
    }
    return best;
}

} // namespace tavrine
