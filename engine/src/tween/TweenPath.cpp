/*
 * Holds a path of straight or cubic Bezier segments and finds points along it by share of its
 * length. The constructor trims the points and then calls Measure, which samples the path with
 * Evaluate into matching tables of parameters and running lengths. PointAtFraction looks a
 * distance up in those tables and converts it back to a parameter, so movement keeps an even speed
 * whatever the spacing of the points. The tables hold only for the points they were measured from.
 */
#include "eng/tween/TweenPath.h"

#include <algorithm>

namespace eng {

namespace {
constexpr int kSamplesPerSegment = 64;

Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}
}  // namespace

TweenPath::TweenPath(PathType type, std::vector<Vector3> points) : type_(type), points_(std::move(points)) {
    // Segments share end points, so n of them need 3n + 1 points and leftovers are dropped: 9
    // points become 1 + 8 / 3 * 3 = 7.
    if (type_ == PathType::CubicBezier && points_.size() > 1) points_.resize(1 + (points_.size() - 1) / 3 * 3);
    Measure();
}

TweenPath TweenPath::CubicBezier(Vector3 start, Vector3 control1, Vector3 control2, Vector3 end) {
    return TweenPath(PathType::CubicBezier, {start, control1, control2, end});
}

int TweenPath::SegmentCount() const {
    if (points_.size() < 2) return 0;
    const int n = static_cast<int>(points_.size()) - 1;
    return type_ == PathType::CubicBezier ? n / 3 : n;
}

Vector3 TweenPath::Evaluate(float t) const {
    if (points_.empty()) return {};
    const int segments = SegmentCount();
    if (segments == 0) return points_.front();
    t = Mathf::Clamp01(t);
    const float scaled = t * static_cast<float>(segments);
    // At t = 1 the index would be one past the last segment; the clamp keeps the last one, with
    // local = 1.
    const int s = std::min(segments - 1, static_cast<int>(scaled));
    const float local = scaled - static_cast<float>(s);
    if (type_ == PathType::Linear) return Vector3::LerpUnclamped(points_[s], points_[s + 1], local);
    const size_t i = static_cast<size_t>(s) * 3;
    return Bezier(points_[i], points_[i + 1], points_[i + 2], points_[i + 3], local);
}

void TweenPath::Measure() {
    params_.clear();
    lengths_.clear();
    const int segments = SegmentCount();
    if (segments == 0) return;
    // Straight segments are exact with one piece each; curves get fine pieces.
    const int samples = segments * (type_ == PathType::Linear ? 1 : kSamplesPerSegment);
    Vector3 previous = Evaluate(0.0f);
    params_.push_back(0.0f);
    lengths_.push_back(0.0f);
    for (int i = 1; i <= samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        const Vector3 p = Evaluate(t);
        params_.push_back(t);
        lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
        previous = p;
    }
}

Vector3 TweenPath::PointAtFraction(float fraction) const {
    // A path without length cannot be divided by distance, so the fraction serves as the plain
    // parameter.
    if (lengths_.empty() || Length() <= 0.0f) return Evaluate(fraction);
    fraction = Mathf::Clamp01(fraction);
    if (fraction >= 1.0f) return points_.back();
    const float target = fraction * Length();
    const auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
    // A target of 0 finds entry 0, which has no predecessor; starting at 1 keeps `lo` valid.
    const size_t hi = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin()));
    const size_t lo = hi - 1;
    const float span = lengths_[hi] - lengths_[lo];
    // For linear points at x = 0, 1 and 4 the lengths are 0, 1, 4 and the parameters 0, 0.5, 1.
    // Fraction 0.5 seeks length 2, so k = 1/3, the parameter is about 0.667 and the point is x =
    // 2.
    const float k = span > 0.0f ? (target - lengths_[lo]) / span : 0.0f;
    return Evaluate(params_[lo] + (params_[hi] - params_[lo]) * k);
}

}  // namespace eng
