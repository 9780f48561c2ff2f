/*
 * Turns a list of points into a smooth curve that can be read by distance travelled. Build copies
 * the points and sums the straight chords between neighbouring samples into mLengths, whose last
 * entry is the total length. Evaluate searches that table for a distance, then turns the hit back
 * into a segment and a local t. Both get positions from SegmentPoint, so the table matches the
 * curve that is read.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace tavrine {

void TweenPath::Clear() {
    mPoints.clear();
    mLengths.clear();
    mLength = 0;
}

void TweenPath::Build(std::span<const Vector3> points, int resolution) {
    Clear();
    mPoints.assign(points.begin(), points.end());
    // Evaluate divides by this, so it must stay at least 1.
    mResolution = std::max(1, resolution);
    if (mPoints.size() < 2) return;
    const int segments = static_cast<int>(mPoints.size()) - 1;
    mLengths.resize(static_cast<size_t>(segments * mResolution) + 1);
    mLengths[0] = 0;
    Vector3 prev = mPoints[0];
    for (int s = 0; s < segments; ++s)
        for (int j = 1; j <= mResolution; ++j) {
            Vector3 p = SegmentPoint(s, static_cast<float>(j) / mResolution);
            size_t i = static_cast<size_t>(s * mResolution + j);
            mLengths[i] = mLengths[i - 1] + (p - prev).magnitude();
            prev = p;
        }
    mLength = mLengths.back();
}

Vector3 TweenPath::SegmentPoint(int s, float t) const {
    const int last = static_cast<int>(mPoints.size()) - 1;
    const Vector3& p1 = mPoints[s];
    const Vector3& p2 = mPoints[s + 1];
    // The ends mirror their neighbour, so the curve leaves the first point and reaches the last
    // one heading along the first and last legs.
    const Vector3 p0 = s > 0 ? mPoints[s - 1] : p1 + (p1 - p2);
    const Vector3 p3 = s + 2 <= last ? mPoints[s + 2] : p2 + (p2 - p1);
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

Vector3 TweenPath::Evaluate(float fraction) const {
    if (mPoints.empty()) return {};
    if (mPoints.size() < 2 || mLength <= 0) return mPoints[0];
    fraction = math::Clamp01(fraction);
    const float target = fraction * mLength;
    auto it = std::lower_bound(mLengths.begin(), mLengths.end(), target);
    // A target of 0 finds entry 0; starting at 1 keeps lo from wrapping below zero.
    size_t hi = static_cast<size_t>(std::max<ptrdiff_t>(1, it - mLengths.begin()));
    if (hi >= mLengths.size()) hi = mLengths.size() - 1;
    const size_t lo = hi - 1;
    const float span = mLengths[hi] - mLengths[lo];
    const float within = span > 0 ? (target - mLengths[lo]) / span : 0;
    const float sample = static_cast<float>(lo) + within;
    int segment = static_cast<int>(sample / mResolution);
    const int segments = static_cast<int>(mPoints.size()) - 1;
    // The path's end belongs to the last segment: with 3 points at resolution 10, sample 20 gives
    // segment 2, which becomes segment 1 with t = 1.
    if (segment >= segments) segment = segments - 1;
    const float t = (sample - static_cast<float>(segment * mResolution)) / mResolution;
    return SegmentPoint(segment, math::Clamp01(t));
}

} // namespace tavrine
