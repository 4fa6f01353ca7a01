#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "eng/physics/BoxCollider.h"
#include "eng/physics/CapsuleCollider.h"
#include "eng/physics/SphereCollider.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"

namespace eng::detail {

namespace {

constexpr float kTiny = 1e-6f;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Dot(Vector3 a, Vector3 b) { return Vector3::Dot(a, b); }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxOf(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }
float Component(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Written out axis by axis (a capsule's search calls it a hundred times a test), adding in the same order.
Vector3 ClosestOnBox(const Shape& box, Vector3 p) {
    const Vector3 d = p - box.center;
    Vector3 q = box.center;
    q += box.axis[0] * std::clamp(Dot(d, box.axis[0]), -box.half.x, box.half.x);
    q += box.axis[1] * std::clamp(Dot(d, box.axis[1]), -box.half.y, box.half.y);
    q += box.axis[2] * std::clamp(Dot(d, box.axis[2]), -box.half.z, box.half.z);
    return q;
}

float ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    return len2 > kTiny ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
}

// Closest points of two segments, as parameters along each.
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    if (a <= kTiny && e <= kTiny) {
        s = t = 0.0f;
        return;
    }
    if (a <= kTiny) {
        s = 0.0f;
        t = std::clamp(f / e, 0.0f, 1.0f);
        return;
    }
    const float c = Dot(d1, r);
    if (e <= kTiny) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
        return;
    }
    const float b = Dot(d1, d2);
    const float denom = a * e - b * b;
    s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    t = (b * s + f) / e;
    if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
}

// The axes of a box that is not turned.
constexpr Vector3 kWorldAxes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};

constexpr int kSearchSteps = 48;

// Where the search below ends when every comparison keeps the lower part.
float LowestSearchEnd() {
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i < kSearchSteps; ++i) hi = hi - (hi - lo) / 3.0f;
    return 0.5f * (lo + hi);
}

bool Bounded(Vector3 v) { return std::fabs(v.x) < 1e18f && std::fabs(v.y) < 1e18f && std::fabs(v.z) < 1e18f; }

// Whether the distance from a box on the world's axes, as the search computes it, never falls anywhere from `a`
// to `b`: along each world axis the point either stays put or starts outside the box's slab and moves away.
// Then the closest point of the box along that axis is the face's, the axes do not mix (their other
// components are exact zeros) and each rounded step is monotone. The search's answer is then known without
// running it. The values are kept far from overflow, where a zero times an infinity would break this.
bool DistanceNeverFalls(Vector3 a, Vector3 b, const Shape& box) {
    if (!(box.axis[0] == Vector3::Right() && box.axis[1] == Vector3::Up() && box.axis[2] == Vector3::Forward()))
        return false;
    if (!Bounded(a) || !Bounded(b) || !Bounded(box.center) || !Bounded(box.half)) return false;
    for (int i = 0; i < 3; ++i) {
        const float from = Component(a, i), along = Component(b, i) - from;
        const float c = Component(box.center, i), h = Component(box.half, i);
        if (!(h >= 0.0f)) return false;
        if (along > 0.0f) {
            if (!(from - c >= h && from - (c + h) >= 0.0f)) return false;
        } else if (along < 0.0f) {
            if (!(from - c <= -h && from - (c + -h) <= 0.0f)) return false;
        }
    }
    return true;
}

// The same for a segment that runs along one world axis `k` only (its other two parts the same to the bit, or a
// point) and a box turned about that axis only: one of its axes is that world axis to the bit and the other two
// have exact zeros along it, as a box turned about up and a standing capsule. As in the search, a point's other
// two parts stay put, the axes do not mix and the distance's other two squared parts are constants. Along `k`
// the point either starts outside the box's slab and moves away, or starts within it: there the part along `k`
// is only rounding (a point less its rounded offset from the centre, added back), whose square is too small to
// change the constant part it is added to first (it stays below half of that part's last bit, so the sum does not
// move), and after leaving the slab the part only grows. So the distance as computed never falls.
bool DistanceNeverFallsAlongOneAxis(Vector3 a, Vector3 b, const Shape& box) {
    if (!Bounded(a) || !Bounded(b) || !Bounded(box.center) || !Bounded(box.half)) return false;
    for (const Vector3& n : box.axis)
        if (!Bounded(n)) return false;
    int k = -1;
    for (int i = 0; i < 3; ++i)
        if (Component(a, i) != Component(b, i)) {
            if (k >= 0) return false;
            k = i;
        }
    if (k < 0) return true;  // a point: the same distance at every step
    int m = -1;
    for (int i = 0; i < 3; ++i)
        if (box.axis[i] == kWorldAxes[k]) m = i;
    if (m < 0) return false;
    for (int i = 0; i < 3; ++i)
        if (i != m && Component(box.axis[i], k) != 0.0f) return false;
    const float from = Component(a, k), along = Component(b, k) - from;
    const float c = Component(box.center, k), h = Component(box.half, m);
    if (!(h >= 0.0f)) return false;
    if (along > 0.0f) {
        if (from - c >= h && from - (c + h) >= 0.0f) return true;
        if (!(from - c >= -h)) return false;
    } else {
        if (from - c <= -h && from - (c + -h) <= 0.0f) return true;
        if (!(from - c <= h)) return false;
    }
    // Within the slab the point's part is p - (c + (p - c)) rounded thrice: a bound on it from the offset's size
    // (at most h) and the centre's, with room.
    const double noise = 0x1p-23 * (2.0 * double(h) + std::fabs(double(c))) + 0x1p-126;
    const double noise2 = noise * noise * (1.0 + 0x1p-20) + 0x1p-149;
    // The constant parts, as the search squares and adds them, from the segment's start.
    const Vector3 r = a - ClosestOnBox(box, a);
    const float x2 = r.x * r.x, y2 = r.y * r.y;
    const float rest = k == 0 ? y2 : (k == 1 ? x2 : x2 + y2);
    // A square below 2^-25 of the sum it is added to is below half of that sum's last bit.
    return noise2 * 0x1p25 < double(rest);
}

// Along the segment the distance to a convex box is convex, so a ternary search finds its minimum.
float ClosestOnSegmentToBox(Vector3 a, Vector3 b, const Shape& box) {
    auto dist2 = [&](float t) {
        const Vector3 p = Vector3::LerpUnclamped(a, b, t);
        return (p - ClosestOnBox(box, p)).SqrMagnitude();
    };
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i < kSearchSteps; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
        // A step that moves neither end is a fixed point: every later step repeats it.
        if (m1 == lo && m2 == hi) break;
        if (dist2(m1) <= dist2(m2))
            hi = m2;
        else
            lo = m1;
    }
    return 0.5f * (lo + hi);
}

bool SphereSphere(Vector3 ca, float ra, Vector3 cb, float rb, float margin, Contact& out) {
    const Vector3 d = ca - cb;
    const float dist = d.Magnitude();
    const float depth = ra + rb - dist;
    if (depth <= -margin) return false;
    out.normal = dist > kTiny ? d / dist : Vector3::Up();
    out.depth = depth;
    out.point = cb + out.normal * (rb - depth * 0.5f);
    return true;
}

// The box face nearest to a point inside it.
void NearestFace(const Shape& box, Vector3 p, Vector3& normal, float& penetration) {
    const Vector3 d = p - box.center;
    penetration = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        const float l = Dot(d, box.axis[i]);
        const float pen = Component(box.half, i) - std::fabs(l);
        if (pen < penetration) {
            penetration = pen;
            normal = box.axis[i] * (l >= 0.0f ? 1.0f : -1.0f);
        }
    }
}

// A sphere at `c` whose centre lies outside the box, `q` the box's nearest point and `dist2` their squared distance.
bool SphereOutsideBox(Vector3 c, Vector3 q, float dist2, float r, float margin, Contact& out) {
    const float dist = std::sqrt(dist2);
    if (r - dist <= -margin) return false;
    out.normal = (c - q) / dist;
    out.depth = r - dist;
    out.point = q;
    return true;
}

bool SphereBox(Vector3 c, float r, const Shape& box, float margin, Contact& out) {
    const Vector3 q = ClosestOnBox(box, c);
    const float dist2 = (c - q).SqrMagnitude();
    if (dist2 > kTiny * kTiny) return SphereOutsideBox(c, q, dist2, r, margin, out);
    float pen = 0.0f;
    NearestFace(box, c, out.normal, pen);
    out.depth = pen + r;
    out.point = c + out.normal * pen;
    return true;
}

float BoxRadius(const Shape& box, Vector3 axis) {
    return box.half.x * std::fabs(Dot(box.axis[0], axis)) + box.half.y * std::fabs(Dot(box.axis[1], axis)) +
           box.half.z * std::fabs(Dot(box.axis[2], axis));
}

// Whether the capsule lies certainly further than `margin` from the box: a gap between their extents along one
// of the box's axes, worked out in double, beats margin with room to spare far above the rounding of the test
// below (whose distance is never shorter than any such gap, but for that rounding). Only then is its answer
// certainly false; anything not finite never passes.
bool CapsuleFarFromBox(const Shape& cap, const Shape& box, float margin) {
    double scale = std::fabs(double(margin)) + double(cap.radius);
    for (const Vector3 v : {cap.a, cap.b, box.center, box.half})
        scale += std::fabs(double(v.x)) + std::fabs(double(v.y)) + std::fabs(double(v.z));
    if (!(scale < 1e18)) return false;
    const double room = double(cap.radius) + double(margin) + 1e-4 + 1e-5 * scale;
    for (int i = 0; i < 3; ++i) {
        const Vector3 n = box.axis[i];
        const double nx = n.x, ny = n.y, nz = n.z;
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (!(length > 0.5 && length < 2.0)) continue;
        auto along = [&](Vector3 v) { return v.x * nx + v.y * ny + v.z * nz; };
        double reach = 0.0;
        for (int j = 0; j < 3; ++j) reach += double(Component(box.half, j)) * std::fabs(along(box.axis[j]));
        const double c = along(box.center), ea = along(cap.a), eb = along(cap.b);
        const double gap = std::max(std::min(ea, eb) - (c + reach), (c - reach) - std::max(ea, eb));
        if (gap > room * length) return true;
    }
    return false;
}

bool CapsuleBox(const Shape& cap, const Shape& box, float margin, Contact& out) {
    static const float lowest = LowestSearchEnd();
    float t = lowest;
    if (!DistanceNeverFalls(cap.a, cap.b, box)) {
        if (CapsuleFarFromBox(cap, box, margin)) return false;
        if (!DistanceNeverFallsAlongOneAxis(cap.a, cap.b, box)) t = ClosestOnSegmentToBox(cap.a, cap.b, box);
    }
    const Vector3 p = Vector3::LerpUnclamped(cap.a, cap.b, t);
    const Vector3 q = ClosestOnBox(box, p);
    if (const float dist2 = (p - q).SqrMagnitude(); dist2 > kTiny * kTiny)
        return SphereOutsideBox(p, q, dist2, cap.radius, margin, out);
    // The segment runs through the box: push out along the separating direction that needs the least.
    const Vector3 halfSeg = (cap.b - cap.a) * 0.5f;
    const Vector3 d = cap.center - box.center;
    Vector3 axes[6];
    int n = 0;
    for (int i = 0; i < 3; ++i) axes[n++] = box.axis[i];
    const Vector3 dir = halfSeg.Normalized();
    for (int i = 0; i < 3; ++i) {
        const Vector3 c = Vector3::Cross(dir, box.axis[i]);
        if (c.SqrMagnitude() > 1e-6f) axes[n++] = c.Normalized();
    }
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        const float dl = Dot(d, axes[i]);
        const float pen = BoxRadius(box, axes[i]) + std::fabs(Dot(halfSeg, axes[i])) + cap.radius - std::fabs(dl);
        if (pen < best) {
            best = pen;
            out.normal = axes[i] * (dl >= 0.0f ? 1.0f : -1.0f);
        }
    }
    out.depth = best;
    out.point = p;
    return true;
}

bool WorldAligned(const Shape& box) { return std::memcmp(box.axis, kWorldAxes, sizeof kWorldAxes) == 0; }

// The axis `dir` runs along when it is one of the world's axes, either way and of length 1, or -1.
int WorldAxisOf(Vector3 dir) {
    for (int k = 0; k < 3; ++k)
        if (std::fabs(Component(dir, k)) == 1.0f && Component(dir, (k + 1) % 3) == 0.0f &&
            Component(dir, (k + 2) % 3) == 0.0f)
            return k;
    return -1;
}

bool Modest(Vector3 v) { return std::fabs(v.x) < 1e30f && std::fabs(v.y) < 1e30f && std::fabs(v.z) < 1e30f; }

// `BoxSupportCentre` of a box that is not turned, along a world axis `k`, to the bit. A corner's part along an
// axis is the centre's plus that axis's signed half size, plus signed zeros (the other axes' zero parts times
// their signed half sizes): while neither the centre's part nor the corner's is zero, those zeros change no
// bit, so each part is one of two values. Along `k` the corners fall in two groups of four, one per end of the
// box, which decides which corners are averaged without making the others. False when a part is zero.
bool WorldBoxSupportCentre(const Shape& box, Vector3 dir, int k, Vector3& out) {
    float plus[3], minus[3];
    for (int j = 0; j < 3; ++j) {
        const float c = Component(box.center, j), h = Component(box.half, j);
        plus[j] = c + h;
        minus[j] = c + -h;
        if (c == 0.0f || plus[j] == 0.0f || minus[j] == 0.0f) return false;
    }
    const float along = Component(dir, k);
    const float low = minus[k] * along, high = plus[k] * along;
    const float best = std::max(std::max(-std::numeric_limits<float>::infinity(), low), high);
    const float tolerance = 1e-3f * (1.0f + MaxOf(box.half));
    const bool takeLow = low >= best - tolerance, takeHigh = high >= best - tolerance;
    const int bit = 1 << k;
    Vector3 sum{};
    int count = 0;
    for (int i = 0; i < 8; ++i)
        if ((i & bit) ? takeHigh : takeLow) {
            sum += Vector3{i & 1 ? plus[0] : minus[0], i & 2 ? plus[1] : minus[1], i & 4 ? plus[2] : minus[2]};
            ++count;
        }
    out = sum / static_cast<float>(count);
    return true;
}

Vector3 BoxSupportCentre(const Shape& box, Vector3 dir) {
    Vector3 centre;
    if (const int k = WorldAxisOf(dir); k >= 0 && WorldAligned(box) && Modest(box.center) && Modest(box.half) &&
                                        !std::signbit(box.half.x) && !std::signbit(box.half.y) &&
                                        !std::signbit(box.half.z) && WorldBoxSupportCentre(box, dir, k, centre))
        return centre;
    // Average of the corners furthest along `dir`: a face's centre, an edge's middle or one corner.
    // Each corner is the centre plus its x, y and z parts, added in that order; the partial sums are shared. The
    // loops are unrolled, so each corner's parts are picked without working out indices (the same sums).
    const Vector3 x[2] = {box.axis[0] * -box.half.x, box.axis[0] * box.half.x};
    const Vector3 y[2] = {box.axis[1] * -box.half.y, box.axis[1] * box.half.y};
    const Vector3 z[2] = {box.axis[2] * -box.half.z, box.axis[2] * box.half.z};
    Vector3 cx[2], cxy[4];
    for (int i = 0; i < 2; ++i) cx[i] = box.center + x[i];
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) cxy[i] = cx[i & 1] + y[i >> 1];
    Vector3 corners[8];
    float along[8];
    float best = -std::numeric_limits<float>::infinity();
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) {
        corners[i] = cxy[i & 3] + z[i >> 2];
        along[i] = Dot(corners[i], dir);
        best = std::max(best, along[i]);
    }
    Vector3 sum{};
    int count = 0;
    const float least = best - 1e-3f * (1.0f + MaxOf(box.half));
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i)
        if (along[i] >= least) {
            sum += corners[i];
            ++count;
        }
    return sum / static_cast<float>(count);
}

// The edge axes the test below makes of two boxes that are not turned: each is one of the world's axes.
struct WorldEdges {
    Vector3 axis[3][3];
};
const WorldEdges& WorldEdgeAxes() {
    static const WorldEdges edges = [] {
        WorldEdges made{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (i != j) made.axis[i][j] = Vector3::Cross(kWorldAxes[i], kWorldAxes[j]).Normalized();
        return made;
    }();
    return edges;
}

// One axis of the test below with what its two `BoxRadius` read of the boxes' axes: the absolute dot product of
// each box axis with it, made as `BoxRadius` makes them.
struct TestAxis {
    Vector3 axis;
    float alongA[3], alongB[3];
};

TestAxis MakeTestAxis(const Shape& a, const Shape& b, Vector3 axis) {
    TestAxis t{axis, {}, {}};
    for (int k = 0; k < 3; ++k) {
        t.alongA[k] = std::fabs(Dot(a.axis[k], axis));
        t.alongB[k] = std::fabs(Dot(b.axis[k], axis));
    }
    return t;
}

// `BoxRadius` from the axis's kept dot products: the same products and sums in the same order.
float Reach(Vector3 half, const float (&along)[3]) { return half.x * along[0] + half.y * along[1] + half.z * along[2]; }

// The axes the test of two turned boxes tries depend on the boxes' axes alone, and a body is mostly tested again
// and again against the same others, so the last two pairs of orientations keep them: their face axes in the order
// of the tests (a's first axis, then b's first, a's second...; only a's for boxes turned alike), each made when
// first tried, and their edge axes, made once the faces have all passed. Kept values are what would be made from the
// same bits, so nothing changes but the cost.
struct AxisPair {
    Vector3 a[3] = {{kNaN, kNaN, kNaN}}, b[3] = {};
    int faces = 0, edges = -1;  // how many are made; -1: the edges are not
    TestAxis face[6], edge[9];

    bool For(const Shape& sa, const Shape& sb) const {
        return std::memcmp(a, sa.axis, sizeof a) == 0 && std::memcmp(b, sb.axis, sizeof b) == 0;
    }
};

// The last two pairs of orientations of one kind of test, and which was asked last.
struct AxisPairs {
    AxisPair kept[2];
    int recent = 0;
};

AxisPair& AxisPairOf(AxisPairs& pairs, const Shape& a, const Shape& b) {
    if (pairs.kept[pairs.recent].For(a, b)) return pairs.kept[pairs.recent];
    pairs.recent = 1 - pairs.recent;  // the other pair, or else the older one is made over
    AxisPair& pair = pairs.kept[pairs.recent];
    if (!pair.For(a, b)) {
        std::memcpy(pair.a, a.axis, sizeof pair.a);
        std::memcpy(pair.b, b.axis, sizeof pair.b);
        pair.faces = 0;
        pair.edges = -1;
    }
    return pair;
}

// Those of boxes turned differently and of boxes turned alike, which test fewer axes.
thread_local AxisPairs turnedPairs, alikePairs;

bool BoxBox(const Shape& a, const Shape& b, float margin, Contact& out, bool withPoint) {
    const Vector3 d = a.center - b.center;
    float bestFace = std::numeric_limits<float>::infinity();
    Vector3 faceAxis{};
    // An axis's test: how far the boxes overlap along it, the least of them kept with its axis turned from b to a.
    auto test = [&](const TestAxis& t, float& best, Vector3& bestAxis) {
        const float dl = Dot(d, t.axis);
        const float pen = Reach(a.half, t.alongA) + Reach(b.half, t.alongB) - std::fabs(dl);
        if (pen < best) {
            best = pen;
            bestAxis = t.axis * (dl >= 0.0f ? 1.0f : -1.0f);
        }
        return pen > -margin;
    };
    float bestEdge = std::numeric_limits<float>::infinity();
    Vector3 edgeAxis{};
    if (WorldAligned(a) && WorldAligned(b)) {
        // Two boxes that are not turned: b's axes are a's, and each edge axis is a world axis again, its sign
        // aside. Their tests then give a's faces' penetrations to the bit: they pass as those did and change
        // nothing but which edge axis is chosen, in the order of the general tests below.
        // Along a world axis a box's `BoxRadius` is h times one plus the others' halves times zero: its half size
        // there, to the bit, while all its halves are positive and finite.
        auto sized = [](Vector3 h) {
            return h.x > 0.0f && h.y > 0.0f && h.z > 0.0f && h.x < kInfinity && h.y < kInfinity && h.z < kInfinity;
        };
        const bool halves = sized(a.half) && sized(b.half);
        float pen[3];
        for (int i = 0; i < 3; ++i) {
            const float dl = Dot(d, a.axis[i]);
            pen[i] = (halves ? Component(a.half, i) + Component(b.half, i)
                             : BoxRadius(a, a.axis[i]) + BoxRadius(b, a.axis[i])) -
                     std::fabs(dl);
            if (pen[i] < bestFace) {
                bestFace = pen[i];
                faceAxis = a.axis[i] * (dl >= 0.0f ? 1.0f : -1.0f);
            }
            if (!(pen[i] > -margin)) return false;
        }
        const WorldEdges& edges = WorldEdgeAxes();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (i != j && pen[3 - i - j] < bestEdge) {
                    bestEdge = pen[3 - i - j];
                    edgeAxis = edges.axis[i][j] * (Dot(d, edges.axis[i][j]) >= 0.0f ? 1.0f : -1.0f);
                }
    } else if (std::memcmp(a.axis, b.axis, sizeof a.axis) == 0) {
        // Two boxes turned alike, to the bit (a brick on the road it was built on): each of b's face tests gives
        // a's again, and of the edge axes a cross of an axis with itself is an exact zero, skipped, and the cross
        // of j with i the exact negation of that of i with j, which tests the same. A repeat comes after the test
        // it repeats and never beats it, so only the first ones are made, in the order of the tests below.
        AxisPair& pair = AxisPairOf(alikePairs, a, b);
        for (int i = 0; i < 3; ++i) {
            if (i == pair.faces) pair.face[pair.faces++] = MakeTestAxis(a, b, a.axis[i]);
            if (!test(pair.face[i], bestFace, faceAxis)) return false;
        }
        if (pair.edges < 0) {
            pair.edges = 0;
            for (int i = 0; i < 3; ++i)
                for (int j = i + 1; j < 3; ++j) {
                    const Vector3 c = Vector3::Cross(a.axis[i], a.axis[j]);
                    if (c.SqrMagnitude() < 1e-6f) continue;
                    pair.edge[pair.edges++] = MakeTestAxis(a, b, c.Normalized());
                }
        }
        for (int k = 0; k < pair.edges; ++k)
            if (!test(pair.edge[k], bestEdge, edgeAxis)) return false;
    } else {
        // a's and b's face axes in turn, then the edge axes of each of a's axes with each of b's, those of a
        // cross too short to point anywhere left out.
        AxisPair& pair = AxisPairOf(turnedPairs, a, b);
        for (int k = 0; k < 6; ++k) {
            if (k == pair.faces) pair.face[pair.faces++] = MakeTestAxis(a, b, (k % 2 ? b : a).axis[k / 2]);
            if (!test(pair.face[k], bestFace, faceAxis)) return false;
        }
        if (pair.edges < 0) {
            pair.edges = 0;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    const Vector3 c = Vector3::Cross(a.axis[i], b.axis[j]);
                    if (c.SqrMagnitude() < 1e-6f) continue;
                    pair.edge[pair.edges++] = MakeTestAxis(a, b, c.Normalized());
                }
        }
        for (int k = 0; k < pair.edges; ++k)
            if (!test(pair.edge[k], bestEdge, edgeAxis)) return false;
    }
    // Faces win near-ties, so boxes resting on boxes are pushed straight out rather than over an edge.
    const bool edge = bestEdge < 0.95f * bestFace - 1e-4f;
    out.normal = edge ? edgeAxis : faceAxis;
    out.depth = edge ? bestEdge : bestFace;
    if (withPoint) out.point = (BoxSupportCentre(a, -out.normal) + BoxSupportCentre(b, out.normal)) * 0.5f;
    return true;
}

bool Flip(bool hit, Contact& out) {
    if (hit) out.normal = -out.normal;
    return hit;
}

bool RaySphere(Vector3 o, Vector3 dir, Vector3 c, float r, float& t) {
    const Vector3 m = o - c;
    const float b = Dot(m, dir);
    const float cc = Dot(m, m) - r * r;
    if (cc <= 0.0f) return false;  // starts inside
    if (b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

// A transform's world rotation and scale, and a local point in the world, as `rotation()`, `lossyScale()` and
// `TransformPoint` make them: the rotation and scale are the transform's remembered ones, and the point is carried
// up from the transform with the same operations in the same order as `TransformPoint`.
struct WorldPose {
    Vector3 point, scale;
    Quaternion rotation;
};

bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool NegativeZero(float v) { return v == 0.0f && std::signbit(v); }

WorldPose PoseOf(const Transform& t, Vector3 local) {
    // A zero point (either sign) turned and scaled by finite values is a zero of some signs, which added to the
    // local position gives it back, unless a part of it is -0 that a +0 would turn to +0. The transform's position,
    // which it remembers, is then the point.
    const bool atOrigin = local.x == 0.0f && local.y == 0.0f && local.z == 0.0f;
    const Vector3 at = t.localPosition();
    const bool remembered = atOrigin && Finite(t.localRotation()) && Finite(t.localScale()) && !NegativeZero(at.x) &&
                            !NegativeZero(at.y) && !NegativeZero(at.z);
    WorldPose pose;
    if (remembered) {
        pose.point = t.position();
    } else {
        pose.point = local;
        for (const Transform* up = &t; up; up = up->parent())
            pose.point = up->localRotation() * Vector3::Scale(up->localScale(), pose.point) + up->localPosition();
    }
    pose.rotation = t.rotation();
    pose.scale = t.lossyScale();
    return pose;
}

}  // namespace

void Shape::Translate(Vector3 delta) {
    center += delta;
    a += delta;
    b += delta;
    aabb.center += delta;
}

float Shape::MinExtent() const {
    if (kind == ShapeKind::Box) return std::min(half.x, std::min(half.y, half.z));
    return radius;
}

ColliderKind KindOf(const Collider& collider) {
    if (dynamic_cast<const BoxCollider*>(&collider)) return ColliderKind::Box;
    if (dynamic_cast<const SphereCollider*>(&collider)) return ColliderKind::Sphere;
    if (dynamic_cast<const CapsuleCollider*>(&collider)) return ColliderKind::Capsule;
    return ColliderKind::Point;
}

Shape MakeShape(const Collider& collider) { return MakeShape(collider, KindOf(collider)); }

Shape MakeShape(const Collider& collider, ColliderKind kind) {
    Shape s;
    const WorldPose pose = PoseOf(*collider.transform(), collider.center);
    const Vector3 scale = Abs(pose.scale);
    const Quaternion rotation = pose.rotation;
    s.center = pose.point;
    if (kind == ColliderKind::Box) {
        const auto& box = static_cast<const BoxCollider&>(collider);
        s.kind = ShapeKind::Box;
        s.axis[0] = rotation * Vector3::Right();
        s.axis[1] = rotation * Vector3::Up();
        s.axis[2] = rotation * Vector3::Forward();
        s.half = Vector3::Scale(Abs(box.size), scale) * 0.5f;
        Vector3 e{};
        for (int i = 0; i < 3; ++i) e += Abs(s.axis[i]) * Component(s.half, i);
        s.aabb = Bounds(s.center, e * 2.0f);
    } else if (kind == ColliderKind::Sphere) {
        const auto& sphere = static_cast<const SphereCollider&>(collider);
        s.kind = ShapeKind::Sphere;
        s.radius = std::fabs(sphere.radius) * MaxOf(scale);
        s.aabb = Bounds(s.center, Vector3::One() * (2.0f * s.radius));
    } else if (kind == ColliderKind::Capsule) {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        s.kind = ShapeKind::Capsule;
        const int dir = std::clamp(capsule.direction.value(), 0, 2);
        const Vector3 local = dir == 0 ? Vector3::Right() : (dir == 1 ? Vector3::Up() : Vector3::Forward());
        const float along = Component(scale, dir);
        const float across = std::max(Component(scale, (dir + 1) % 3), Component(scale, (dir + 2) % 3));
        s.radius = std::fabs(capsule.radius) * across;
        const float halfHeight = std::max(std::fabs(capsule.height) * along * 0.5f, s.radius);
        const Vector3 axis = rotation * local;
        s.a = s.center - axis * (halfHeight - s.radius);
        s.b = s.center + axis * (halfHeight - s.radius);
        s.aabb = Bounds::FromMinMax(Vector3::Min(s.a, s.b) - Vector3::One() * s.radius,
                                    Vector3::Max(s.a, s.b) + Vector3::One() * s.radius);
    } else {
        s.kind = ShapeKind::Sphere;  // an unknown collider kind is a point
        s.aabb = Bounds(s.center, Vector3::Zero());
    }
    return s;
}

bool Collide(const Shape& a, const Shape& b, float margin, Contact& out, PointNeed point) {
    using K = ShapeKind;
    switch (a.kind) {
        case K::Sphere:
            if (b.kind == K::Sphere) return SphereSphere(a.center, a.radius, b.center, b.radius, margin, out);
            if (b.kind == K::Box) return SphereBox(a.center, a.radius, b, margin, out);
            return Flip(Collide(b, a, margin, out, point), out);
        case K::Capsule:
            if (b.kind == K::Sphere) {
                const Vector3 p = Vector3::LerpUnclamped(a.a, a.b, ClosestOnSegment(a.a, a.b, b.center));
                return SphereSphere(p, a.radius, b.center, b.radius, margin, out);
            }
            if (b.kind == K::Capsule) {
                float s = 0.0f, t = 0.0f;
                ClosestSegmentSegment(a.a, a.b, b.a, b.b, s, t);
                return SphereSphere(Vector3::LerpUnclamped(a.a, a.b, s), a.radius, Vector3::LerpUnclamped(b.a, b.b, t),
                                    b.radius, margin, out);
            }
            return CapsuleBox(a, b, margin, out);
        case K::Box:
            if (b.kind == K::Box) return BoxBox(a, b, margin, out, point == PointNeed::Wanted);
            return Flip(Collide(b, a, margin, out, point), out);
    }
    return false;
}

Vector3 ClosestPoint(const Shape& s, Vector3 p) {
    if (s.kind == ShapeKind::Box) return ClosestOnBox(s, p);
    const Vector3 c =
        s.kind == ShapeKind::Sphere ? s.center : Vector3::LerpUnclamped(s.a, s.b, ClosestOnSegment(s.a, s.b, p));
    const Vector3 d = p - c;
    const float dist = d.Magnitude();
    return dist <= s.radius ? p : c + d * (s.radius / dist);
}

bool Raycast(const Shape& s, Vector3 o, Vector3 dir, float maxDistance, float& distance, Vector3& normal) {
    float t = 0.0f;
    if (s.kind == ShapeKind::Sphere) {
        if (!RaySphere(o, dir, s.center, s.radius, t) || t > maxDistance) return false;
        distance = t;
        normal = (o + dir * t - s.center).Normalized();
        return true;
    }
    if (s.kind == ShapeKind::Box) {
        float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
        Vector3 enter{};
        const Vector3 m = o - s.center;
        for (int i = 0; i < 3; ++i) {
            const float e = Dot(m, s.axis[i]), f = Dot(dir, s.axis[i]), h = Component(s.half, i);
            if (std::fabs(f) < kTiny) {
                if (std::fabs(e) > h) return false;
                continue;
            }
            float t1 = (-h - e) / f, t2 = (h - e) / f;
            Vector3 n = -s.axis[i];
            if (t1 > t2) {
                std::swap(t1, t2);
                n = s.axis[i];
            }
            if (t1 > tmin) {
                tmin = t1;
                enter = n;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        if (tmin < 0.0f || tmin > maxDistance) return false;  // behind, or starting inside
        distance = tmin;
        normal = enter;
        return true;
    }
    // Capsule: starting inside does not hit; otherwise the nearest of the side and the two end spheres.
    if ((o - Vector3::LerpUnclamped(s.a, s.b, ClosestOnSegment(s.a, s.b, o))).SqrMagnitude() <= s.radius * s.radius)
        return false;
    float best = std::numeric_limits<float>::infinity();
    Vector3 bestNormal{};
    for (Vector3 c : {s.a, s.b})
        if (RaySphere(o, dir, c, s.radius, t) && t < best) {
            best = t;
            bestNormal = (o + dir * t - c).Normalized();
        }
    const Vector3 axisVec = s.b - s.a;
    const float len = axisVec.Magnitude();
    if (len > kTiny) {
        const Vector3 u = axisVec / len;
        const Vector3 m = o - s.a;
        const Vector3 dp = dir - u * Dot(dir, u), mp = m - u * Dot(m, u);
        const float qa = Dot(dp, dp), qb = Dot(mp, dp), qc = Dot(mp, mp) - s.radius * s.radius;
        const float disc = qb * qb - qa * qc;
        if (qa > kTiny && disc >= 0.0f) {
            t = (-qb - std::sqrt(disc)) / qa;
            const float along = Dot(m + dir * t, u);
            if (t >= 0.0f && along >= 0.0f && along <= len && t < best) {
                best = t;
                bestNormal = ((o + dir * t) - (s.a + u * along)).Normalized();
            }
        }
    }
    if (best > maxDistance) return false;
    distance = best;
    normal = bestNormal;
    return true;
}

}  // namespace eng::detail
