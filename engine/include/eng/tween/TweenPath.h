#pragma once

#include <vector>

#include "eng/math/Vector3.h"

namespace eng {

/// How the points of a path are joined.
enum class PathType {
    /// Straight segments through every point.
    Linear,
    /// Cubic Bezier segments: start, control, control, end, then control, control, end for each further segment.
    CubicBezier,
};

/// A path a tween moves along, measured by arc length so that linear timing means constant speed.
class TweenPath {
public:
    TweenPath() = default;
    /// A path through `points`; a Bezier path whose point count is not 3n + 1 drops the incomplete last segment.
    TweenPath(PathType type, std::vector<Vector3> points);
    /// One cubic Bezier segment from `start` to `end`.
    static TweenPath CubicBezier(Vector3 start, Vector3 control1, Vector3 control2, Vector3 end);

    /// How the points are joined.
    PathType type() const { return type_; }
    /// The points as given.
    const std::vector<Vector3>& points() const { return points_; }
    /// The point at curve parameter `t` in [0, 1] (each segment an equal share of t).
    Vector3 Evaluate(float t) const;
    /// The point `fraction` of the way along the path's length, `fraction` in [0, 1].
    Vector3 PointAtFraction(float fraction) const;
    /// The path's length (Bezier segments measured in fine straight steps).
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    /// Straight or Bezier segments in the path.
    int SegmentCount() const;

private:
    void Measure();

    PathType type_ = PathType::Linear;
    std::vector<Vector3> points_;
    std::vector<float> params_;   // curve parameter of each sample
    std::vector<float> lengths_;  // arc length up to each sample
};

}  // namespace eng
