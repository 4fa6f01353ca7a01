#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "eng/core/Random.h"
#include "eng/math/AnimationCurve.h"
#include "eng/math/Mathf.h"

namespace eng {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, EvaluatesLinesSplinesAndStepsBetweenKeys) {
    const CurveCase cases[] = {
        {"no keys", AnimationCurve{}, 0.5f, 0.0f},
        {"before the first key", AnimationCurve({{1, 2}, {3, 6}}), 0.0f, 2.0f},
        {"after the last key", AnimationCurve({{1, 2}, {3, 6}}), 9.0f, 6.0f},
        {"keys without slopes are a line", AnimationCurve({{1, 2}, {3, 6}}), 1.5f, 3.0f},
        {"default linear", AnimationCurve::Linear(), 0.3f, 0.3f},
        {"linear over a span", AnimationCurve::Linear(2, 10, 4, 20), 3.0f, 15.0f},
        // Flat ends: 3t^2 - 2t^3.
        {"ease in-out at a quarter", AnimationCurve::EaseInOut(), 0.25f, 0.15625f},
        {"ease in-out halfway", AnimationCurve::EaseInOut(), 0.5f, 0.5f},
        {"ease in-out over a span", AnimationCurve::EaseInOut(0, 0, 2, 4), 0.5f, 0.625f},
        {"constant", AnimationCurve::Constant(0, 1, 7), 0.4f, 7.0f},
        // Slopes equal to the line's give the line.
        {"slopes of the line", AnimationCurve({{0, 0, 2.0f, 2.0f}, {1, 2, 2.0f, 2.0f}}), 0.3f, 0.6f},
        // Only the earlier key's slope (0): the later side takes the line's slope (1). h10*0 + h01 + h11*1.
        {"one side's slope", AnimationCurve({{0, 0, std::nullopt, 0.0f}, {1, 1}}), 0.5f, 0.375f},
        // Slope 4 out of 0 and 0 into 1: h10*4 + h01 at 0.5 = 0.125*4 + 0.5.
        {"steep start", AnimationCurve({{0, 0, 0.0f, 4.0f}, {1, 1, 0.0f, 0.0f}}), 0.5f, 1.0f},
        {"infinite slope holds the earlier value", AnimationCurve({{0, 3, 0.0f, kInf}, {1, 5}}), 0.9f, 3.0f},
        {"the later key itself after a step", AnimationCurve({{0, 3, 0.0f, kInf}, {1, 5}}), 1.0f, 5.0f},
        {"keys at the same time", AnimationCurve({{1, 2}, {1, 4}}), 1.0f, 2.0f},
    };
    for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << c.name;
}

TEST(AnimationCurve, KeysWithoutSlopesGiveTheSameBitsAsBefore) {
    // The game's curves written before slopes existed must not move by a bit.
    const AnimationCurve curve({{0.0f, 1.0f}, {0.5f, 0.25f}, {1.0f, 1.0f}});
    for (float t = 0.0f; t <= 1.0f; t += 0.0625f) {
        const float expected =
            t <= 0.5f ? Mathf::Lerp(1.0f, 0.25f, t / 0.5f) : Mathf::Lerp(0.25f, 1.0f, (t - 0.5f) / 0.5f);
        EXPECT_EQ(curve.Evaluate(t), expected) << t;
    }
}

TEST(AnimationCurve, AnOvershootingSplineLeavesTheKeysRange) {
    // What a designer's "back" ease looks like: the tweeners clamp it, the curve itself does not.
    const AnimationCurve curve({{0, 0, 0.0f, 0.0f}, {1, 1, -3.0f, 0.0f}});
    EXPECT_GT(curve.Evaluate(0.8f), 1.0f);
}

TEST(RandomGenerator, PointsInsideTheUnitCircleCoverItEvenlyAndRepeatPerSeed) {
    RandomGenerator a(7), b(7);
    int inner = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const Vector2 p = a.InsideUnitCircle();
        const Vector2 q = b.InsideUnitCircle();
        ASSERT_EQ(p.x, q.x);
        ASSERT_EQ(p.y, q.y);
        const float r2 = p.x * p.x + p.y * p.y;
        ASSERT_LE(r2, 1.0f + 1e-6f);
        if (r2 < 0.25f) ++inner;
    }
    // The disc of radius 0.5 holds a quarter of the area.
    EXPECT_NEAR(static_cast<float>(inner) / kDraws, 0.25f, 0.03f);
}

}  // namespace
}  // namespace eng
