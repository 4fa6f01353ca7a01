#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "eng/math/Quaternion.h"
#include "engine/src/physics/Geometry.h"

namespace enginetest {
namespace {

using eng::Quaternion;
using eng::Vector3;
using eng::detail::Shape;
using eng::detail::ShapeKind;

Shape MakeBox(Vector3 center, Vector3 half, Quaternion rotation) {
    Shape box;
    box.kind = ShapeKind::Box;
    box.center = center;
    box.half = half;
    box.axis[0] = rotation * Vector3::Right();
    box.axis[1] = rotation * Vector3::Up();
    box.axis[2] = rotation * Vector3::Forward();
    return box;
}

Shape MakeCapsule(Vector3 a, Vector3 b, float radius) {
    Shape cap;
    cap.kind = ShapeKind::Capsule;
    cap.a = a;
    cap.b = b;
    cap.center = (a + b) * 0.5f;
    cap.radius = radius;
    return cap;
}

struct Gap {
    double distance;  // from the segment to the box
    Vector3 apart;    // unit, from the box's nearest point towards the segment's
};

// Distance from a point to the box, in double, in the box's own frame.
double PointToBox(const Shape& box, double px, double py, double pz, double* towards = nullptr) {
    const double d[3] = {px - box.center.x, py - box.center.y, pz - box.center.z};
    double outside[3] = {};
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) {
        const Vector3 n = box.axis[i];
        const double l = d[0] * n.x + d[1] * n.y + d[2] * n.z;
        const double h = i == 0 ? box.half.x : (i == 1 ? box.half.y : box.half.z);
        const double o = l > h ? l - h : (l < -h ? l + h : 0.0);
        outside[i] = o;
        sum += o * o;
    }
    if (towards)
        for (int k = 0; k < 3; ++k)
            towards[k] =
                outside[0] * (&box.axis[0].x)[k] + outside[1] * (&box.axis[1].x)[k] + outside[2] * (&box.axis[2].x)[k];
    return std::sqrt(sum);
}

// The segment's distance to the box by brute force: a fine scan of the segment, then a narrowing around the best.
Gap SegmentToBox(const Shape& cap, const Shape& box) {
    auto at = [&](double t, double* towards = nullptr) {
        return PointToBox(box, cap.a.x + (double(cap.b.x) - cap.a.x) * t, cap.a.y + (double(cap.b.y) - cap.a.y) * t,
                          cap.a.z + (double(cap.b.z) - cap.a.z) * t, towards);
    };
    constexpr int kScan = 2000;
    int best = 0;
    for (int i = 1; i <= kScan; ++i)
        if (at(double(i) / kScan) < at(double(best) / kScan)) best = i;
    double lo = std::max(0.0, (best - 1.0) / kScan), hi = std::min(1.0, (best + 1.0) / kScan);
    for (int i = 0; i < 200; ++i) {
        const double m1 = lo + (hi - lo) / 3.0, m2 = hi - (hi - lo) / 3.0;
        if (at(m1) <= at(m2))
            hi = m2;
        else
            lo = m1;
    }
    double towards[3];
    const double distance = at(0.5 * (lo + hi), towards);
    const double length = std::sqrt(towards[0] * towards[0] + towards[1] * towards[1] + towards[2] * towards[2]);
    Gap gap{distance, Vector3::Up()};
    if (length > 0.0) gap.apart = {float(towards[0] / length), float(towards[1] / length), float(towards[2] / length)};
    return gap;
}

uint32_t Next(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}
float Uniform(uint32_t& state, float lo, float hi) { return lo + (hi - lo) * float(Next(state)) / float(1u << 24); }

// Capsules placed at a chosen distance from boxes, by turning kind, around each side of a box: every pair nearer
// than the margin must meet with the depth it has, every pair further must not. Moving a capsule along the
// direction that parts it from the box changes their distance by exactly the move, so each case is put at its
// distance from the brute-force one.
TEST(GeometryTest, CapsulesNearBoxesMeetThemExactlyWhenCloserThanTheMargin) {
    enum class Turn { None, AboutUp, Any };
    struct Case {
        const char* name;
        Turn box;
        bool upright;  // the capsule stands along the world's up axis, to the bit
        Vector3 at;    // where the box is
        float margin;
    };
    const Case cases[] = {
        {"world box, upright capsule", Turn::None, true, {0.0f, 1.0f, 0.0f}, 0.01f},
        {"world box far out, upright capsule", Turn::None, true, {-16.0f, -0.5f, 300.0f}, 0.0f},
        {"box turned about up, upright capsule", Turn::AboutUp, true, {-20.0f, 1.0f, 138.0f}, 0.01f},
        {"box turned about up, leaning capsule", Turn::AboutUp, false, {3.0f, 0.5f, 40.0f}, 0.0f},
        {"turned box, leaning capsule", Turn::Any, false, {0.0f, 2.0f, 12.0f}, 0.01f},
        {"turned box, upright capsule", Turn::Any, true, {7.0f, 0.0f, -60.0f}, 0.0f},
    };
    const float gaps[] = {-0.05f, -2e-3f, -2e-4f, 2e-4f, 2e-3f, 0.3f, 2.0f};
    uint32_t state = 12345u;
    for (const Case& c : cases) {
        int checked = 0;
        for (int n = 0; n < 150; ++n) {
            Quaternion turn = Quaternion::Identity();
            if (c.box == Turn::AboutUp) turn = Quaternion::Euler(0.0f, Uniform(state, 0.0f, 360.0f), 0.0f);
            if (c.box == Turn::Any)
                turn = Quaternion::Euler(Uniform(state, 0.0f, 360.0f), Uniform(state, 0.0f, 360.0f),
                                         Uniform(state, 0.0f, 360.0f));
            const Vector3 half{Uniform(state, 0.2f, 3.0f), Uniform(state, 0.2f, 1.5f), Uniform(state, 0.2f, 3.0f)};
            const Shape box = MakeBox(c.at, half, turn);
            const float radius = Uniform(state, 0.2f, 0.6f), length = Uniform(state, 0.0f, 1.5f);
            Vector3 dir = Vector3::Up();
            if (!c.upright)
                dir = Vector3{Uniform(state, -1.0f, 1.0f), Uniform(state, -1.0f, 1.0f), Uniform(state, -1.0f, 1.0f)}
                          .Normalized();
            const Vector3 start =
                c.at + Vector3{Uniform(state, -4.0f, 4.0f), Uniform(state, -2.5f, 2.5f), Uniform(state, -4.0f, 4.0f)};
            const Shape first = MakeCapsule(start, start + dir * length, radius);
            const Gap found = SegmentToBox(first, box);
            if (found.distance < 0.05) continue;  // the segment runs into the box: no direction parts them
            const float want = gaps[n % std::size(gaps)];
            const Vector3 move = found.apart * float(double(radius) + c.margin + want - found.distance);
            const Shape cap = MakeCapsule(first.a + move, first.b + move, radius);
            const double gap = SegmentToBox(cap, box).distance - radius - c.margin;
            if (std::fabs(gap - want) > 1e-4) continue;  // rounding of the move: the case is not where it was meant
            ++checked;
            eng::detail::Contact contact;
            const bool met = eng::detail::Collide(cap, box, c.margin, contact);
            SCOPED_TRACE(std::string(c.name) + ", case " + std::to_string(n) + ", gap " + std::to_string(want));
            if (gap < -1e-4) {
                ASSERT_TRUE(met);
                EXPECT_NEAR(contact.depth, -(gap + c.margin), 2e-4);
                eng::detail::Contact flipped;
                ASSERT_TRUE(eng::detail::Collide(box, cap, c.margin, flipped));
                EXPECT_EQ(flipped.depth, contact.depth);
            } else if (gap > 1e-4) {
                EXPECT_FALSE(met);
            }
        }
        EXPECT_GT(checked, 100) << c.name;
    }
}

}  // namespace
}  // namespace enginetest
