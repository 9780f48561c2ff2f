#pragma once

#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace tavrine {

// A Catmull-Rom curve through a list of points, walked at constant speed: the length of every
// segment is measured at `resolution` samples, and a fraction of the way maps to a distance.
// Its buffers are kept between uses, so a pooled path tween builds it without allocating.
class TweenPath {
public:
    // Points in order; the curve passes through every one. Fewer than two points give a still path.
    void Build(std::span<const Vector3> points, int resolution);
    void Clear();
    // The point at `fraction` (0..1) of the path's length.
    Vector3 Evaluate(float fraction) const;
    float length() const { return mLength; }
    int pointCount() const { return static_cast<int>(mPoints.size()); }

private:
    Vector3 SegmentPoint(int segment, float t) const;

    std::vector<Vector3> mPoints;
    // Accumulated length at each sample: segment i, sample j at [i * mResolution + j].
    std::vector<float> mLengths;
    int mResolution = 10;
    float mLength = 0;
};

} // namespace tavrine
