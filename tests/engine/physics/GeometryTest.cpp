#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "eng/math/Quaternion.h"
#include "eng/physics/BoxCollider.h"
#include "eng/physics/CapsuleCollider.h"
#include "eng/testing/TestWorld.h"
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

struct Met {
    bool met = false;
    eng::detail::Contact contact;
};

bool Same(const Met& x, const Met& y) {
    auto bits = [](const Met& m) {
        const eng::detail::Contact& c = m.contact;
        return std::vector<float>{m.met ? 1.0f : 0.0f, c.normal.x, c.normal.y, c.normal.z, c.depth,
                                  c.point.x,           c.point.y,  c.point.z};
    };
    const std::vector<float> a = bits(x), b = bits(y);
    return std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// How far two boxes overlap along their least overlapping face axis (each box's own) and edge axis (a cross of
// one's with the other's), in double. Negative: how far apart they are along it.
struct Overlap {
    double face = 1e30, edge = 1e30;
};
Overlap BoxesOverlap(const Shape& a, const Shape& b) {
    auto reach = [](const Shape& box, const double(&n)[3]) {
        double r = 0.0;
        for (int k = 0; k < 3; ++k)
            r += double((&box.half.x)[k]) *
                 std::fabs(box.axis[k].x * n[0] + box.axis[k].y * n[1] + box.axis[k].z * n[2]);
        return r;
    };
    const double d[3] = {double(a.center.x) - b.center.x, double(a.center.y) - b.center.y,
                         double(a.center.z) - b.center.z};
    Overlap o;
    auto along = [&](double& least, double x, double y, double z) {
        const double length = std::sqrt(x * x + y * y + z * z);
        if (length < 1e-3) return;
        const double n[3] = {x / length, y / length, z / length};
        least = std::min(least, reach(a, n) + reach(b, n) - std::fabs(d[0] * n[0] + d[1] * n[1] + d[2] * n[2]));
    };
    for (const Shape* box : {&a, &b})
        for (const Vector3& n : box->axis) along(o.face, n.x, n.y, n.z);
    for (const Vector3& u : a.axis)
        for (const Vector3& v : b.axis)
            along(o.edge, double(u.y) * v.z - double(u.z) * v.y, double(u.z) * v.x - double(u.x) * v.z,
                  double(u.x) * v.y - double(u.y) * v.x);
    return o;
}

// Two boxes meet as deep as they overlap, and alike whatever pairs were tested before them: turned boxes of three
// orientations, so that many pairs share one box's orientation or both or have them the other way round, packed so that
// most overlap and the rest are parted on a face axis or only on an edge axis, each pair asked after every other pair,
// with and without the point.
TEST(GeometryTest, TurnedBoxesMeetAlikeWhateverWasTestedBefore) {
    const Quaternion turns[] = {Quaternion::Euler(10.0f, 35.0f, -5.0f), Quaternion::Euler(-20.0f, 80.0f, 30.0f),
                                Quaternion::Euler(45.0f, 0.0f, 45.0f)};
    uint32_t state = 777u;
    std::vector<Shape> boxes;
    for (int i = 0; i < 12; ++i) {
        const Vector3 at{Uniform(state, -1.5f, 1.5f), Uniform(state, -1.5f, 1.5f), Uniform(state, -1.5f, 1.5f)};
        const Vector3 half{Uniform(state, 0.3f, 1.0f), Uniform(state, 0.3f, 1.0f), Uniform(state, 0.3f, 1.0f)};
        boxes.push_back(MakeBox(at, half, turns[i % 3]));
    }
    const int n = static_cast<int>(boxes.size());
    const float margins[] = {0.0f, 0.01f};
    auto collide = [&](int i, int j, float margin, eng::detail::PointNeed point) {
        Met m;
        m.met = eng::detail::Collide(boxes[i], boxes[j], margin, m.contact, point);
        return m;
    };
    int met = 0;
    for (const float margin : margins)
        for (const auto point : {eng::detail::PointNeed::Wanted, eng::detail::PointNeed::Unused})
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    if (i == j) continue;
                    const Met first = collide(i, j, margin, point);
                    met += first.met;
                    // They meet by their least overlap, a face's unless an edge's is clearly less, away from where
                    // rounding may decide.
                    const Overlap o = BoxesOverlap(boxes[i], boxes[j]);
                    const double least = std::min(o.face, o.edge), edgeWins = 0.95 * o.face - 1e-4 - o.edge;
                    if (std::fabs(least + margin) > 1e-4) {
                        EXPECT_EQ(first.met, least > -margin) << i << ", " << j;
                    }
                    if (first.met && std::fabs(edgeWins) > 1e-4) {
                        EXPECT_NEAR(first.contact.depth, edgeWins > 0.0 ? o.edge : o.face, 1e-4) << i << ", " << j;
                    }
                    for (int pi = 0; pi < n; ++pi)
                        for (int pj = 0; pj < n; ++pj) {
                            if (pi == pj) continue;
                            collide(pi, pj, margin, point);
                            EXPECT_TRUE(Same(collide(i, j, margin, point), first))
                                << "boxes " << i << " and " << j << " after " << pi << " and " << pj;
                        }
                }
    EXPECT_GT(met, 8);
    EXPECT_LT(met, 4 * n * (n - 1));
}

// The point where two boxes meet is the middle of the two boxes' corners furthest along the normal, each the
// average of those within a thousandth (of one plus its largest half size) of its furthest corner, made as below to
// the bit: turned and straight boxes resting on one another (faces), crossed (edges) and tipped (corners), a flat
// box, zero and negative-zero centre parts, far from the origin.
Vector3 FurthestCorners(const Shape& box, Vector3 dir) {
    std::vector<Vector3> corners;
    float best = -1e30f;
    for (int i = 0; i < 8; ++i) {
        const Vector3 c = ((box.center + box.axis[0] * (i & 1 ? box.half.x : -box.half.x)) +
                           box.axis[1] * (i & 2 ? box.half.y : -box.half.y)) +
                          box.axis[2] * (i & 4 ? box.half.z : -box.half.z);
        corners.push_back(c);
        best = std::max(best, Vector3::Dot(c, dir));
    }
    Vector3 sum{};
    int count = 0;
    const float tolerance = 1e-3f * (1.0f + std::max(box.half.x, std::max(box.half.y, box.half.z)));
    for (const Vector3& c : corners)
        if (Vector3::Dot(c, dir) >= best - tolerance) {
            sum += c;
            ++count;
        }
    return sum / static_cast<float>(count);
}

TEST(GeometryTest, BoxesMeetAtTheMiddleOfTheirFurthestCorners) {
    struct Case {
        const char* name;
        Vector3 at;
        Quaternion turnA, turnB;
        Vector3 offset, halfB;
    };
    const Quaternion straight = Quaternion::Identity(), turned = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    const Case cases[] = {
        {"straight on straight", {0.0f, -0.0f, 3.0f}, straight, straight, {0.1f, 0.95f, 0.2f}, {0.5f, 0.5f, 0.5f}},
        {"turned on turned", {1.0f, 0.5f, -2.0f}, turned, turned, {0.2f, 0.95f, -0.1f}, {0.4f, 0.5f, 0.3f}},
        {"turned on straight", {-3.0f, 0.0f, 0.0f}, straight, turned, {0.0f, 0.9f, 0.0f}, {0.5f, 0.5f, 0.5f}},
        {"crossed edges",
         {0.0f, 0.0f, 0.0f},
         Quaternion::Euler(45.0f, 0.0f, 0.0f),
         Quaternion::Euler(0.0f, 0.0f, 45.0f),
         {0.0f, 1.35f, 0.0f},
         {0.5f, 0.5f, 0.5f}},
        {"tipped corner",
         {2.0f, 1.0f, 2.0f},
         straight,
         Quaternion::Euler(35.0f, 45.0f, 0.0f),
         {0.0f, 1.1f, 0.0f},
         {0.5f, 0.5f, 0.5f}},
        {"flat box",
         {0.5f, 0.0f, 0.5f},
         Quaternion::Euler(3.0f, 10.0f, -2.0f),
         turned,
         {0.05f, 0.55f, 0.0f},
         {0.6f, 0.0f, 0.6f}},
        {"far away",
         {731.25f, 12.5f, -1500.0f},
         Quaternion::Euler(0.0f, 90.0f, 0.0f),
         Quaternion::Euler(1.0f, 91.0f, 0.5f),
         {0.0f, 0.98f, 0.3f},
         {0.5f, 0.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        const Shape a = MakeBox(c.at, {1.0f, 0.5f, 1.0f}, c.turnA);
        const Shape b = MakeBox(c.at + c.offset, c.halfB, c.turnB);
        for (const auto& [first, second] : {std::pair{a, b}, std::pair{b, a}}) {
            eng::detail::Contact contact;
            ASSERT_TRUE(eng::detail::Collide(first, second, 0.01f, contact)) << c.name;
            const Vector3 expected =
                (FurthestCorners(first, -contact.normal) + FurthestCorners(second, contact.normal)) * 0.5f;
            EXPECT_EQ(std::memcmp(&expected, &contact.point, sizeof expected), 0)
                << c.name << ": " << contact.point << " against " << expected;
        }
    }
}

// A collider's world shape is where its transform's own accessors put it, to the bit: its centre through
// `TransformPoint`, its box's axes turned by `rotation()`, its sizes by `lossyScale()`, up a chain of turned and
// scaled parents (one scale negative), with the centre at the origin or off it, and positions with +0 and -0 parts.
TEST(GeometryTest, ShapesStandWhereTheirTransformsPutThem) {
    auto bits = [](const auto& v) {
        std::vector<unsigned char> out(sizeof v);
        std::memcpy(out.data(), &v, sizeof v);
        return out;
    };
    struct Case {
        const char* name;
        Vector3 leafAt, centre;
        bool parented = true;
        int between = 0;  // turned objects between the parents and the collider's
    };
    const Case cases[] = {
        {"centred", {1.5f, -2.0f, 0.25f}, {0.0f, 0.0f, 0.0f}},
        {"centred, zero parts", {0.0f, -0.0f, 3.0f}, {-0.0f, 0.0f, 0.0f}},
        {"centred at the parent's origin", {-0.0f, -0.0f, -0.0f}, {0.0f, 0.0f, 0.0f}},
        {"off centre", {0.5f, 0.0f, -0.0f}, {0.1f, -0.3f, 0.2f}},
        {"a root, centred, zero parts", {-0.0f, 2.0f, 0.0f}, {0.0f, -0.0f, 0.0f}, false},
        {"a root, centred", {4.0f, 2.0f, -1.0f}, {0.0f, 0.0f, 0.0f}, false},
        {"deep, centred", {0.5f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, true, 20},
        {"deep, off centre", {0.5f, 1.0f, 0.0f}, {0.0f, 0.25f, 0.0f}, true, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::testing::World world;
        eng::Transform* root = world.CreateObject("root")->transform();
        eng::Transform* mid = world.CreateObject("mid", root)->transform();
        eng::Transform* holder = mid;
        for (int i = 0; i < c.between; ++i) {
            holder = world.CreateObject("between", holder)->transform();
            holder->SetLocalPosition({0.0f, 0.5f, 0.25f});
            holder->SetLocalRotation(Quaternion::Euler(0.0f, 7.0f, 2.0f));
        }
        eng::GameObject* leaf = world.CreateObject("leaf", c.parented ? holder : nullptr);
        root->SetLocalPosition({10.0f, -0.0f, 3.0f});
        root->SetLocalRotation(Quaternion::Euler(0.0f, 33.0f, 0.0f));
        root->SetLocalScale({1.5f, 1.5f, 1.5f});
        mid->SetLocalPosition({0.0f, 1.25f, -7.0f});
        mid->SetLocalRotation(Quaternion::Euler(12.0f, -40.0f, 5.0f));
        mid->SetLocalScale({1.0f, -2.0f, 0.75f});
        leaf->transform()->SetLocalPosition(c.leafAt);
        leaf->transform()->SetLocalRotation(Quaternion::Euler(-3.0f, 0.0f, 71.0f));
        auto* box = leaf->AddComponent<eng::BoxCollider>();
        box->size = {1.0f, 0.5f, 2.0f};
        box->center = c.centre;
        auto* capsule = leaf->AddComponent<eng::CapsuleCollider>();
        capsule->center = c.centre;
        const eng::Transform* t = leaf->transform();
        const Shape made = eng::detail::MakeShape(*box);
        EXPECT_EQ(bits(made.center), bits(t->TransformPoint(c.centre)));
        const Vector3 local[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(bits(made.axis[i]), bits(t->rotation() * local[i])) << i;
        const Vector3 scale = t->lossyScale();
        const Vector3 half =
            Vector3::Scale({1.0f, 0.5f, 2.0f}, {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) * 0.5f;
        EXPECT_EQ(bits(made.half), bits(half));
        const Shape cap = eng::detail::MakeShape(*capsule);
        EXPECT_EQ(bits(cap.center), bits(t->TransformPoint(c.centre)));
    }
}

}  // namespace
}  // namespace enginetest
