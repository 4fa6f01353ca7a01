/*
 * Fixes the conventions and edge cases of the math types: rotation direction and Euler order,
 * interpolation, normalising of zero and extreme vectors, rounding, angle wrapping, rectangle
 * edges and hex colours. Near compares vectors component by component and SameRotation compares
 * quaternions by angle; both return an assertion result, so a failure prints the values involved.
 * Many quaternion tests rotate known axes and look at where they land, which checks behaviour
 * without tying the tests to a component sign.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "eng/math/Math.h"

namespace eng {
namespace {

// An absolute tolerance, fit for the short vectors used here: floats near 4 are about 5e-7 apart,
// well inside it.
constexpr float kEps = 1e-5f;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float eps = kEps) {
    // Written as "within tolerance" rather than "outside it", so a NaN component fails every
    // comparison and ends in the failure branch.
    if (std::fabs(actual.x - expected.x) <= eps && std::fabs(actual.y - expected.y) <= eps &&
        std::fabs(actual.z - expected.z) <= eps) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

// q and -q are the same rotation, so rotations are compared by the angle between them.
::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float degrees = 1e-3f) {
    const float angle = Quaternion::Angle(actual, expected);
    // A NaN angle fails this test too and is reported as a mismatch.
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is " << angle << " degrees from " << expected;
}

// One row: the rotation is applied to the input, and the result must match the expected vector.
struct RotationCase {
    const char* name;
    Quaternion rotation;
    Vector3 input;
    Vector3 expected;
};

// X is right, Y is up and Z is forward. Euler angles turn about Z first, then X, then Y, and in a
// product the right operand acts first, as it does when a quaternion multiplies a vector.
TEST(Quaternion, RotatesInTheLeftHandedYUpFrameWithEulerOrderZThenXThenY) {
    // Worked through for Euler(90, 90, 0) on up: pitch takes up to forward, then yaw takes forward
    // to right. With yaw first, up would stay put and pitch would leave it at forward, so the row
    // tells the two orders apart. An axis of zero length gives no turn at all.
    const RotationCase cases[] = {
        {"yaw turns forward to right", Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right()},
        {"yaw turns right to back", Quaternion::Euler(0, 90, 0), Vector3::Right(), Vector3::Back()},
        {"pitch turns forward down", Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down()},
        {"pitch turns up to forward", Quaternion::Euler(90, 0, 0), Vector3::Up(), Vector3::Forward()},
        {"roll turns right to up", Quaternion::Euler(0, 0, 90), Vector3::Right(), Vector3::Up()},
        {"roll turns up to left", Quaternion::Euler(0, 0, 90), Vector3::Up(), Vector3::Left()},
        {"negative yaw turns forward to left", Quaternion::Euler(0, -90, 0), Vector3::Forward(), Vector3::Left()},
        // Each of these gives a different answer under any other order of the three axes.
        {"x before y", Quaternion::Euler(90, 90, 0), Vector3::Up(), Vector3::Right()},
        {"z before y", Quaternion::Euler(0, 90, 90), Vector3::Right(), Vector3::Up()},
        {"z before x", Quaternion::Euler(90, 0, 90), Vector3::Right(), Vector3::Forward()},
        {"vector overload", Quaternion::Euler(Vector3{90, 90, 0}), Vector3::Up(), Vector3::Right()},
        {"angle-axis about up", Quaternion::AngleAxis(90, Vector3::Up()), Vector3::Forward(), Vector3::Right()},
        {"angle-axis ignores axis length", Quaternion::AngleAxis(90, Vector3{0, 5, 0}), Vector3::Forward(),
         Vector3::Right()},
        {"angle-axis about a zero axis", Quaternion::AngleAxis(90, Vector3::Zero()), Vector3::Forward(),
         Vector3::Forward()},
        {"product applies the right operand first", Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0),
         Vector3::Up(), Vector3::Right()},
        {"inverse undoes", Quaternion::Inverse(Quaternion::Euler(30, 40, 50)) * Quaternion::Euler(30, 40, 50),
         Vector3{1, 2, 3}, Vector3{1, 2, 3}},
        {"rotation keeps length", Quaternion::Euler(0, 180, 0), Vector3{0, 0, 4}, Vector3{0, 0, -4}},
    };
    for (const RotationCase& c : cases) {
        EXPECT_TRUE(Near(c.rotation * c.input, c.expected)) << c.name;
    }
}

// Away from a pitch of 90 degrees one set of angles describes each rotation, up to full turns, so
// here the angles themselves can be compared and not just the rotations.
TEST(Quaternion, EulerAnglesRoundTripExactlyAwayFromGimbalLock) {
    // A grid over every quadrant of yaw and roll and pitches short of +-90, where the angles are unique.
    for (float x = -85.0f; x <= 85.0f; x += 17.0f) {
        // Steps of 70 from -350 wrap to 10, 80, 150, 220, 290 and so on, which reaches every
        // quadrant.
        for (float y = -350.0f; y <= 350.0f; y += 70.0f) {
            for (float z = -350.0f; z <= 350.0f; z += 70.0f) {
                const Vector3 angles = Quaternion::Euler(x, y, z).EulerAngles();
                SCOPED_TRACE(::testing::Message() << "Euler(" << x << ", " << y << ", " << z << ") -> " << angles);
                for (float component : {angles.x, angles.y, angles.z}) {
                    EXPECT_GE(component, 0.0f);
                    // The upper bound is strict because a tiny negative angle plus 360 can round
                    // to exactly 360.0f, which must be reported as 0 instead.
                    EXPECT_LT(component, 360.0f);
                }
                // Compared through DeltaAngle because the input may be negative: a pitch of -17
                // comes back as 343, a full turn away and so a difference of 0.
                EXPECT_NEAR(Mathf::DeltaAngle(angles.x, x), 0.0f, 1e-3f);
                EXPECT_NEAR(Mathf::DeltaAngle(angles.y, y), 0.0f, 1e-3f);
                EXPECT_NEAR(Mathf::DeltaAngle(angles.z, z), 0.0f, 1e-3f);
            }
        }
    }
}

// Here several sets of angles give the same rotation, so the angles are turned back into a
// quaternion and compared as rotations.
TEST(Quaternion, EulerAnglesAtAndBeyondGimbalLockStillDescribeTheSameRotation) {
    // Pitches past vertical come back in another form: (135, 20, 30) is the same rotation as (45,
    // 200, 210), with the pitch mirrored about 90 and half a turn added to yaw and roll.
    const Vector3 cases[] = {{90, 30, 0},    {90, 30, 40},     {-90, 30, 40}, {270, 10, 20},   {135, 20, 30},
                             {200, -40, 10}, {89.99f, 10, 20}, {0, 0, 0},     {0, -0.0001f, 0}};
    for (const Vector3& input : cases) {
        const Quaternion q = Quaternion::Euler(input);
        const Vector3 angles = q.EulerAngles();
        SCOPED_TRACE(::testing::Message() << "Euler" << input << " -> " << angles);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q));
        for (float component : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(component, 0.0f);
            EXPECT_LT(component, 360.0f);
        }
        // Pitch is reported in [0, 360), so looking upwards gives values such as 340; DeltaAngle
        // folds that to 20 before the bound is applied. The slack covers rounding at exactly 90.
        const bool pitchKept = std::fabs(Mathf::DeltaAngle(angles.x, 0.0f)) <= 90.0f + 1e-3f;
        EXPECT_TRUE(pitchKept) << "pitch is reported within 90 degrees of level";
    }
    // At pitch 90 only yaw minus roll matters, so (90, 30, 40) equals (90, -10, 0). Roll is set to
    // exactly 0 and yaw carries the rest.
    EXPECT_EQ(Quaternion::Euler(90, 30, 40).EulerAngles().z, 0.0f) << "gimbal lock puts the shared angle in yaw";
}

// Covers the clamped and unclamped forms, and a target given with the opposite sign, which must
// not send the interpolation the long way round.
TEST(Quaternion, SlerpHitsEndpointsClampsAndTakesTheShorterArc) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 120, 5);
    // Stands for the same rotation as b, but its dot product with a has the opposite sign.
    // Whichever of the two is negative must be flipped first, or the path would take the longer
    // arc.
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    const float total = Quaternion::Angle(a, b);

    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a)) << "t is clamped below";
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b)) << "t is clamped above";
    for (float t : {0.25f, 0.5f, 0.9f}) {
        const Quaternion mid = Quaternion::Slerp(a, b, t);
        EXPECT_NEAR(Quaternion::Angle(a, mid), total * t, 1e-3f) << "constant angular speed at t=" << t;
        // Together with the check above, the two parts add up to the whole angle, which holds only
        // when mid lies on the shortest path between a and b.
        EXPECT_NEAR(Quaternion::Angle(mid, b), total * (1.0f - t), 1e-3f) << "on the arc at t=" << t;
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, t), mid)) << "-b is the same target at t=" << t;
        EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-5f);
    }
    // Without the clamp, t = 2 carries on past the target: twice 40 degrees is 80.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::Identity(), Quaternion::Euler(0, 40, 0), 2.0f),
                             Quaternion::Euler(0, 80, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negatedB, 1.0f), b));
}

TEST(Quaternion, AngleStaysPreciseForSmallRotationsAndRotateTowardsNeverOvershoots) {
    // The arccosine of a float dot product would give 0 here: the half angle is about 8.7e-5
    // radians, and its cosine differs from 1 by about 4e-9, less than a float can show.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 0.01f, 0)), 0.01f, 1e-4f);
    // The short way from 350 to 10 runs through 0, so the result is 20 and not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(30, 40, 50), Quaternion::Euler(30, 40, 50)), 0.0f);

    const Quaternion from = Quaternion::Identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 30.0f), Quaternion::Euler(0, 30, 0)));
    // The step is far larger than the 90 degrees left, so the result must equal the target itself
    // rather than turn beyond it.
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 1000.0f), to);
}

// Both directions are expected because forward alone leaves the roll about it open.
struct LookCase {
    const char* name;
    Vector3 forward;
    Vector3 up;
    Vector3 expectedForward;
    Vector3 expectedUp;
};

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpInItsPlane) {
    // The tilted up {0, 1, 1} loses its part along forward and becomes {0, 1, 0}. When up is
    // parallel to forward, the shortest turn from Forward to Up is a pitch of -90, and that
    // carries Up to Back. A zero up falls back in the same manner: turning Forward to Right is a
    // level yaw, so up stays Up.
    const LookCase cases[] = {
        {.name = "right",
         .forward = Vector3::Right(),
         .up = Vector3::Up(),
         .expectedForward = Vector3::Right(),
         .expectedUp = Vector3::Up()},
        {.name = "back",
         .forward = Vector3::Back(),
         .up = Vector3::Up(),
         .expectedForward = Vector3::Back(),
         .expectedUp = Vector3::Up()},
        {.name = "unnormalised forward",
         .forward = Vector3{0, 0, 7},
         .up = Vector3::Up(),
         .expectedForward = Vector3::Forward(),
         .expectedUp = Vector3::Up()},
        {.name = "tilted up is squared off",
         .forward = Vector3::Forward(),
         .up = Vector3{0, 1, 1},
         .expectedForward = Vector3::Forward(),
         .expectedUp = Vector3::Up()},
        {.name = "looking up with back as up",
         .forward = Vector3::Up(),
         .up = Vector3::Back(),
         .expectedForward = Vector3::Up(),
         .expectedUp = Vector3::Back()},
        {.name = "diagonal",
         .forward = Vector3{1, 0, 1},
         .up = Vector3::Up(),
         .expectedForward = Vector3{0.70710678f, 0, 0.70710678f},
         .expectedUp = Vector3::Up()},
        {.name = "rolled",
         .forward = Vector3::Forward(),
         .up = Vector3::Right(),
         .expectedForward = Vector3::Forward(),
         .expectedUp = Vector3::Right()},
        // Up parallel to forward leaves roll undefined; the shortest turn from Forward is taken.
        {.name = "up parallel to forward",
         .forward = Vector3::Up(),
         .up = Vector3::Up(),
         .expectedForward = Vector3::Up(),
         .expectedUp = Vector3::Back()},
        {.name = "zero up",
         .forward = Vector3::Right(),
         .up = Vector3::Zero(),
         .expectedForward = Vector3::Right(),
         .expectedUp = Vector3::Up()},
        {.name = "zero forward is identity",
         .forward = Vector3::Zero(),
         .up = Vector3::Up(),
         .expectedForward = Vector3::Forward(),
         .expectedUp = Vector3::Up()},
    };
    for (const LookCase& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::Forward(), c.expectedForward)) << c.name;
        EXPECT_TRUE(Near(q * Vector3::Up(), c.expectedUp)) << c.name;
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f) << c.name;
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
    // Opposite vectors have no single shortest turn, since any axis at right angles would do. Up
    // staying up shows that the turn is made about the vertical axis.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()) * Vector3::Up(), Vector3::Up()))
        << "a half turn from forward to back is a level turn";
}

// Zero input must give a defined result, not NaN from a division by zero: vectors stay zero, while
// a zero quaternion becomes the identity so that it is still a usable rotation.
TEST(Normalization, ZeroStaysZeroAndExtremeMagnitudesStillGiveUnitLength) {
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector4::Zero().Normalized(), Vector4::Zero());
    EXPECT_EQ((Quaternion{0, 0, 0, 0}).Normalized(), Quaternion::Identity());
    EXPECT_EQ(Quaternion::Inverse(Quaternion{0, 0, 0, 0}), Quaternion::Identity());
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3::Zero(), 0.0f), Vector3::Zero());
    EXPECT_EQ(Vector3::Angle(Vector3::Zero(), Vector3::Up()), 0.0f);

    // Squaring these in float would underflow to zero or overflow to infinity.
    const Vector3 extremes[] = {{1e-30f, 0, 0}, {0, 3e-39f, 4e-39f}, {3e30f, 0, 4e30f}, {-2e38f, 2e38f, 0}};
    // The square of 1e-30 is 1e-60, below the smallest float, and the square of 3e30 is 9e60,
    // above the largest. The second vector's components are already subnormal, and the last has a
    // length of about 2.8e38, just within range. The angle check shows that the direction survives
    // as well as the length.
    for (const Vector3& v : extremes) {
        const Vector3 n = v.Normalized();
        EXPECT_NEAR(n.Magnitude(), 1.0f, 1e-6f) << v;
        EXPECT_NEAR(Vector3::Angle(n, v), 0.0f, 1e-3f) << v;
    }
    // A 3-4-5 triangle scaled by 1e30, so the length is exactly representable in size although its
    // square is not.
    EXPECT_FLOAT_EQ((Vector3{3e30f, 0, 4e30f}).Magnitude(), 5e30f);
    EXPECT_EQ((Vector2{0, -1e-30f}).Normalized(), Vector2::Down());
}

TEST(Mathf, RoundToIntRoundsHalvesToEvenAndSaturates) {
    struct Case {
        float input;
        int expected;
    };
    // 2.49999976 and 2.50000024 are the floats on either side of 2.5, so only the exact half goes
    // to the even neighbour. 8388607.5 is the largest float with a fractional part. Values beyond
    // int stop at its limits and NaN gives 0, cases in which a plain C++ cast is undefined.
    const Case cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {2.49999976f, 2},
        {2.50000024f, 3},
        {-2.50000024f, -3},
        {8388607.5f, 8388608},
        {16777216.0f, 16777216},
        {3e9f, std::numeric_limits<int>::max()},
        {-3e9f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.input), c.expected) << c.input;
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(Mathf, AnglesAndRepeatWrapNegativeInputs) {
    struct Case {
        float current;
        float target;
        float delta;
    };
    // Results lie in (-180, 180], so half a turn is +180 whichever way it is asked for. From -30
    // to 700 is 730 degrees, which leaves 10 after two full turns.
    const Case cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180}, {720, 0, 0}, {-30, 700, 10}};
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
    }
    // Repeat stays in the positive range, where a plain fmod would give -1. PingPong on the next
    // line runs up to 3 and comes back by the 1 left over, giving 2.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Equal ends would divide by zero; the answer is 0 even though the value lies beyond them.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
}

TEST(Rect, ContainsIncludesMinimumEdgesAndExcludesMaximumEdges) {
    const Rect r{1, 2, 3, 4};  // x in [1, 4), y in [2, 6)
    struct Case {
        Vector2 point;
        bool inside;
    };
    // Minimum edges belong to the rectangle and maximum edges do not, so a point on the border
    // shared by two adjoining rectangles is in just one of them.
    const Case cases[] = {
        {{1, 2}, true},       {{3.999f, 5.999f}, true}, {{4, 3}, false}, {{2, 6}, false},
        {{0.999f, 3}, false}, {{2, 1.999f}, false},     {{4, 6}, false}, {{2.5f, 4}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;
    EXPECT_FALSE((Rect{0, 0, 0, 5}).Contains({0, 1})) << "a zero-width rect holds no point";
    // If the edges were swapped into order this would span x from 3 to 5 and hold the point, so
    // the row shows that they are not.
    EXPECT_FALSE((Rect{5, 0, -2, 5}).Contains({4, 1})) << "a negative width makes the rect empty";
    EXPECT_EQ(r.center(), (Vector2{2.5f, 4.0f}));

    struct OverlapCase {
        Rect other;
        bool overlaps;
    };
    // Touching is not overlapping, in line with the excluded maximum edges. The zero-width row
    // lies inside r and still does not overlap, since it covers no area.
    const OverlapCase overlaps[] = {
        {{4, 2, 1, 1}, false} /* touches the right edge */,
        {{3.5f, 5.5f, 1, 1}, true},
        {{0, 0, 1, 2}, false} /* touches a corner */,
        {{2, 3, 0, 1}, false} /* empty */,
        {{0, 0, 10, 10}, true} /* encloses */,
        {{2, 3, 0.5f, 0.5f}, true} /* inside */,
    };
    for (const OverlapCase& c : overlaps) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other;
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other << " (swapped)";
    }
}

// Valid text is a hash followed by six digits, or eight with alpha, and nothing else; without
// alpha digits the colour is opaque.
TEST(Color, FromHexReadsBothLengthsInEitherCaseAndRejectsEverythingElse) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Each pair of digits is divided by 255, so 80 gives 128/255, slightly more than a half. The
    // rows with a space or a minus sign inside have the right length, and a parser built on strtol
    // would accept them, because it skips leading blanks and takes a sign.
    const Case cases[] = {
        {"#FF8000", Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"#ff800080", Color{1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f}},
        {"#000000", Color::Black()},
        {"#FFFFFF00", Color::White().WithAlpha(0.0f)},
        {"#aBcDeF", Color{171.0f / 255.0f, 205.0f / 255.0f, 239.0f / 255.0f, 1.0f}},
        {"FF8000", std::nullopt},
        {"#FF800", std::nullopt},
        {"#FF80000", std::nullopt},
        {"#FF8000800", std::nullopt},
        {"#GG8000", std::nullopt},
        {"#FF 800", std::nullopt},
        {"#-F8000", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {" #FF8000", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Color> actual = Color::FromHex(c.text);
        // ASSERT stops the test when only one side has a value, so the dereferences below it run
        // only when both do.
        ASSERT_EQ(actual.has_value(), c.expected.has_value()) << '"' << c.text << '"';
        if (actual) {
            EXPECT_EQ(*actual, *c.expected) << c.text;
        }
    }
}

}  // namespace
}  // namespace eng
