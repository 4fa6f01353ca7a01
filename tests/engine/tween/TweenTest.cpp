/*
 * Drives tweens through a test world in fixed quarter-second frames and checks the values,
 * callbacks and counts after each group of frames. Tweens are made through static `Tweens` calls
 * and advance only when the world steps, so a duration translates directly into a number of
 * frames. The fixture switches the default easing to linear, which lets expected values be read as
 * plain fractions of the way. The tests cover order of completion, easing, loops, delays and time
 * scale, killing, paths and rotations, and handles whose tween has ended or never began.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/physics/Rigidbody.h"
#include "eng/testing/TestWorld.h"
#include "eng/tween/Tweens.h"

namespace enginetest {
namespace {

using Journal = std::vector<std::string>;
constexpr float kFrame = 0.25f;

class TweenTest : public ::testing::Test {
protected:
    // Most cases read plain progress; the default is checked on its own.
    TweenTest() : defaultAtStart(eng::Tweens::DefaultEase()) { eng::Tweens::SetDefaultEase(eng::Ease::Linear); }
    eng::GameObject* Make(const std::string& name) { return world.CreateObject(name); }
    void Frames(int n) { world.StepFrames(n, kFrame); }

    // Declared before the world and so destroyed after it; callbacks that refer to the journal
    // never outlive it.
    Journal journal;
    eng::testing::World world;
    // Holds the default easing as found once the world exists, read before the constructor body
    // replaces it with linear.
    eng::Ease defaultAtStart;
};

TEST_F(TweenTest, TweensEndingInOneFrameCompleteInCreationOrder) {
    float a = 0;
    eng::Transform* t = Make("Mover")->transform();
    // All three end in frame 2: by duration, by a delayed call, and by a delay plus a shorter duration.
    eng::Tweens::Value(0, 1, 0.5f, [&](float v) { a = v; }).OnComplete([&] { journal.push_back("value"); });
    eng::Tweens::DelayedCall(0.5f, [&] { journal.push_back("call"); });
    eng::Tweens::Move(t, {4, 0, 0}, 0.25f).SetDelay(0.25f).OnComplete([&] { journal.push_back("move"); });
    // Made during frame 1: first advanced in frame 2, and it ends there too, after the older ones.
    bool made = false;
    // This long tween serves to create another from inside a tween update; `made` limits that to
    // the first one. Had the new call been advanced in frame 1 as well, its 0.25 s would have been
    // up at once and the journal would not be empty after that frame.
    eng::Tweens::Value(0, 1, 10, [](float) {}).OnUpdate([&] {
        if (made) return;
        made = true;
        eng::Tweens::DelayedCall(0.25f, [&] { journal.push_back("made in frame 1"); });
    });
    Frames(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(t->position(), eng::Vector3{});  // still waiting for its delay
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, (Journal{"value", "call", "move", "made in frame 1"}));
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(t->position(), (eng::Vector3{4, 0, 0}));
    // What remains is the 10 s tween that made the late call.
    EXPECT_EQ(eng::Tweens::ActiveCount(), 1);
}

struct EaseCase {
    eng::Ease ease;
    float t;
    float expected;
};

TEST_F(TweenTest, EasingsShapeProgressAndTheDefaultIsOutQuad) {
    // The polynomial rows can be worked by hand: `InQuad` is 0.5 * 0.5 = 0.25, `OutQuad` 1 - 0.25
    // = 0.75 and `OutQuart` 1 - 0.0625 = 0.9375. `InOutQuad` is read at 0.25, giving 2 * 0.0625 =
    // 0.125, because its midpoint is 0.5 as for linear. The back easings leave the 0 to 1 range on
    // purpose, so progress must not be clamped.
    const EaseCase cases[] = {
        {eng::Ease::Linear, 0.5f, 0.5f},        {eng::Ease::InQuad, 0.5f, 0.25f},
        {eng::Ease::OutQuad, 0.5f, 0.75f},      {eng::Ease::InOutQuad, 0.25f, 0.125f},
        {eng::Ease::InSine, 0.5f, 0.29289f},    {eng::Ease::InOutSine, 0.5f, 0.5f},
        {eng::Ease::OutCirc, 0.5f, 0.86603f},   {eng::Ease::OutQuart, 0.5f, 0.9375f},
        {eng::Ease::InBack, 0.5f, -0.08770f},   {eng::Ease::OutBack, 0.5f, 1.08770f},
        {eng::Ease::OutBounce, 0.5f, 0.76563f}, {eng::Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const EaseCase& c : cases)
        EXPECT_NEAR(eng::Easing::Evaluate(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease);
    // Walks the enum by number and so relies on `InOutBounce` being the last value, without gaps
    // before it. The comparison is exact because a tween has to land precisely on its ends.
    for (int e = 0; e <= static_cast<int>(eng::Ease::InOutBounce); ++e) {
        EXPECT_EQ(eng::Easing::Evaluate(static_cast<eng::Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_EQ(eng::Easing::Evaluate(static_cast<eng::Ease>(e), 1.0f), 1.0f) << e;
    }

    // The test itself runs with linear, so the saved value is checked and put back. One frame is
    // half of the 0.5 s, which `OutQuad` turns into 0.75.
    EXPECT_EQ(defaultAtStart, eng::Ease::OutQuad);
    eng::Tweens::SetDefaultEase(defaultAtStart);
    float v = 0;
    eng::Tweens::Value(0, 1, 0.5f, [&](float x) { v = x; });
    Frames(1);
    EXPECT_FLOAT_EQ(v, 0.75f);
}

struct LoopCase {
    eng::LoopType type;
    int loops;
    std::vector<float> valuesByFrame;  // a 0 to 1 linear value tween of 0.5 s, frames of 0.25 s
    // Passes finished within the listed frames, the last pass included. The endless row ends
    // passes in frames 2 and 4, hence 2.
    int stepCompletes;
    bool completes;
};

TEST_F(TweenTest, LoopsRestartBounceOrAddAndMinusOneRunsForEver) {
    // A pass takes two frames, and the frame that ends it shows its end value: a restart reads 1.0
    // and then 0.5, never 0. `Incremental` starts its second pass from 1, giving 1.5 and 2.0,
    // while `Yoyo` runs back to 0. Zero loops play once. The fifth frame shows that a finished
    // tween leaves its value alone.
    const LoopCase cases[] = {
        {.type = eng::LoopType::Restart,
         .loops = 2,
         .valuesByFrame = {0.5f, 1.0f, 0.5f, 1.0f, 1.0f},
         .stepCompletes = 2,
         .completes = true},
        {.type = eng::LoopType::Yoyo,
         .loops = 2,
         .valuesByFrame = {0.5f, 1.0f, 0.5f, 0.0f, 0.0f},
         .stepCompletes = 2,
         .completes = true},
        {.type = eng::LoopType::Incremental,
         .loops = 2,
         .valuesByFrame = {0.5f, 1.0f, 1.5f, 2.0f, 2.0f},
         .stepCompletes = 2,
         .completes = true},
        {.type = eng::LoopType::Restart,
         .loops = 0,
         .valuesByFrame = {0.5f, 1.0f, 1.0f, 1.0f, 1.0f},
         .stepCompletes = 1,
         .completes = true},
        {.type = eng::LoopType::Yoyo,
         .loops = -1,
         .valuesByFrame = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f},
         .stepCompletes = 2,
         .completes = false},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE("loops " + std::to_string(c.loops) + " type " + std::to_string(static_cast<int>(c.type)));
        // No case produces -1, so a setter that was never called cannot pass for a tween value.
        float v = -1;
        int steps = 0;
        bool completed = false;
        eng::Tween tween = eng::Tweens::Value(0, 1, 0.5f, [&](float x) { v = x; })
                               .SetLoops(c.loops, c.type)
                               .OnStepComplete([&] { ++steps; })
                               .OnComplete([&] { completed = true; });
        for (float expected : c.valuesByFrame) {
            Frames(1);
            EXPECT_FLOAT_EQ(v, expected);
        }
        EXPECT_EQ(steps, c.stepCompletes);
        EXPECT_EQ(completed, c.completes);
        EXPECT_EQ(tween.IsActive(), !c.completes);
        // The endless tween refers to locals of this iteration and has to end before they go out
        // of scope; otherwise a row added after it would step a tween that writes to dead
        // variables.
        eng::Tweens::KillAll();
    }
}

TEST_F(TweenTest, DelaysAndScaledTimeStopAtTimeScaleZeroWhileUnscaledTweensRun) {
    float scaled = 0, unscaled = 0;
    int scaledCalls = 0, unscaledCalls = 0;
    eng::Tweens::Value(0, 1, 1, [&](float x) { scaled = x; });
    // `SetUpdate(true)`, like the last argument of the second delayed call, puts a tween on
    // unscaled time.
    eng::Tweens::Value(0, 1, 1, [&](float x) { unscaled = x; }).SetUpdate(true);
    eng::Tweens::DelayedCall(0.5f, [&] { ++scaledCalls; });
    eng::Tweens::DelayedCall(
        0.5f, [&] { ++unscaledCalls; }, true);
    // Two frames are 0.5 s of real time but no scaled time: the unscaled tween is halfway and its
    // call has fired, while the scaled pair has not moved.
    world.Time().SetTimeScale(0);
    Frames(2);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_EQ(unscaledCalls, 1);
    world.Time().SetTimeScale(2);  // scaled tweens then run twice as fast
    // At scale 2 one frame counts as 0.5 s, enough for both half the scaled tween and its delayed
    // call.
    Frames(1);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_EQ(scaledCalls, 1);

    // The start value is read when the delay is over, so a change made meanwhile is where the tween starts.
    world.Time().SetTimeScale(1);
    float value = 0;
    // The delay uses up two frames. By then `value` is 8, so half of the 0.5 s tween leads to 8 +
    // (10 - 8) / 2 = 9; a start read at creation would have given 5.
    eng::Tweens::To([&] { return value; }, [&](float x) { value = x; }, 10, 0.5f).SetDelay(0.5f);
    Frames(1);
    value = 8;
    Frames(2);  // the delay ends; a quarter second into the tween
    EXPECT_FLOAT_EQ(value, 9.0f);
}

TEST_F(TweenTest, KillingByTargetEndsAnObjectsTweensAndADestroyedTargetEndsSilently) {
    eng::GameObject* a = Make("A");
    eng::GameObject* b = Make("B");
    // The second object gets one tween on its transform and one on its body, so destroying it has
    // to end tweens aimed at different components.
    auto* body = b->AddComponent<eng::Rigidbody>();
    int completions = 0;
    float tied = 0;
    eng::Tweens::Move(a->transform(), {1, 0, 0}, 1).OnComplete([&] { ++completions; });
    eng::Tweens::LocalRotate(a->transform(), {0, 90, 0}, 1).OnComplete([&] { ++completions; });
    eng::Tweens::Value(0, 1, 1, [&](float x) { tied = x; }).SetTarget(a).OnComplete([&] { ++completions; });
    eng::Tweens::Scale(b->transform(), 3, 1).OnComplete([&] { ++completions; });
    eng::Tweens::Move(body, {0, 5, 0}, 1).OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_TRUE(eng::Tweens::IsTweening(a));
    EXPECT_EQ(eng::Tweens::Kill(a->transform()), 2);  // the transform's own tweens, not the tied value
    // With `true` the remaining tween jumps to its end and runs its callback inside this call, so
    // both can be checked before another frame.
    EXPECT_EQ(eng::Tweens::Kill(a, true), 1);         // the rest of the object's, completed
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(tied, 1.0f);
    EXPECT_FLOAT_EQ(a->transform()->position().x, 0.25f);  // killed where it stood
    EXPECT_FALSE(eng::Tweens::IsTweening(a));

    world.Destroy(b);  // mid-tween: neither a completion nor another write
    // Eight frames are 2 s, twice the duration, so a tween that survived its target would have
    // completed by now.
    Frames(8);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(eng::Tweens::ActiveCount(), 0);

    eng::Tweens::DelayedCall(1, [&] { ++completions; });
    eng::Tweens::Value(0, 1, 1, [](float) {});
    // The count includes the delayed call, and neither of the two completes.
    EXPECT_EQ(eng::Tweens::KillAll(), 2);
    Frames(8);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RotationsPathsAndBodiesLandOnTheirEnds) {
    eng::Transform* spinner = Make("Spinner")->transform();
    eng::Transform* turner = Make("Turner")->transform();
    eng::Transform* walker = Make("Walker")->transform();
    eng::GameObject* runner = Make("Runner");
    auto* body = runner->AddComponent<eng::Rigidbody>();
    // Gravity would pull the body off the path between the tween's moves.
    body->useGravity = false;
    // A full turn about the local up axis, restarting for ever.
    eng::Tweens::LocalRotate(spinner, {0, 360, 0}, 1, eng::RotateMode::LocalAxisAdd).SetLoops(-1);
    eng::Tweens::Rotate(turner, {0, 90, 0}, 0.5f);
    // Along the polyline by length: halfway is the corner.
    eng::Tweens::Path(walker, eng::TweenPath(eng::PathType::Linear, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}), 1);
    // The curve runs from `s` to `e`, as its last two points coincide.
    const eng::Vector3 s{0, 0, 0}, c{0, 0, 2}, e{2, 0, 2};
    eng::Tweens::Path(body, eng::TweenPath::CubicBezier(s, c, e, e), 0.5f);
    Frames(1);
    // The angle between two rotations is compared because different Euler angles can describe the
    // same orientation.
    EXPECT_NEAR(eng::Quaternion::Angle(spinner->localRotation(), eng::Quaternion::Euler(0, 90, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(turner->eulerAngles().y, 45.0f, 0.05f);
    Frames(1);
    EXPECT_NEAR(eng::Quaternion::Angle(spinner->localRotation(), eng::Quaternion::Euler(0, 180, 0)), 0.0f, 0.05f);
    EXPECT_NEAR(turner->eulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(eng::Vector3::Distance(walker->position(), {1, 0, 0}), 0.0f, 1e-4f);
    // The body gets its move at the next physics step.
    EXPECT_NEAR(eng::Vector3::Distance(runner->transform()->position(), {1, 0, 1}), 0.5f, 0.5f);
    // The path's 0.5 s ended with frame 2; this extra frame gives physics the step that carries
    // the body to the exact end.
    Frames(1);
    EXPECT_EQ(runner->transform()->position(), e);
    Frames(2);
    EXPECT_EQ(walker->position(), (eng::Vector3{1, 0, 1}));
}

// Ended tweens leave their state for later ones: a handle kept from an ended tween must not reach its successor.
TEST_F(TweenTest, AHandleOfAnEndedTweenLeavesTheTweenThatReusesItsStateAlone) {
    eng::Transform* t = Make("Mover")->transform();
    int oldCompletions = 0, newCompletions = 0;
    // Lasts a single frame, so it has ended before the next tween is made and `old` is a stale
    // handle from then on.
    eng::Tween old = eng::Tweens::Move(t, {1, 0, 0}, kFrame).OnComplete([&] { ++oldCompletions; });
    Frames(1);
    ASSERT_EQ(oldCompletions, 1);
    eng::Tween next = eng::Tweens::LocalMove(t, {0, 2, 0}, 4 * kFrame).OnComplete([&] { ++newCompletions; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(old.Duration(), 0.0f);
    // Calls on a stale handle are accepted and do nothing. If they reached `next`, it would loop
    // for ever, wait 10 s or report to the wrong counter, and `Kill(true)` would complete it at
    // once.
    old.SetLoops(-1).SetDelay(10).OnComplete([&] { ++oldCompletions; });
    old.Kill(true);
    EXPECT_TRUE(next.IsActive());
    Frames(2);
    // Two of four frames from (1, 0, 0) to (0, 2, 0) give (0.5, 1, 0).
    EXPECT_EQ(t->localPosition(), (eng::Vector3{0.5f, 1, 0}));  // from where the first left it, halfway
    Frames(2);
    EXPECT_EQ(t->localPosition(), (eng::Vector3{0, 2, 0}));
    EXPECT_EQ(oldCompletions, 1);
    EXPECT_EQ(newCompletions, 1);
    EXPECT_FALSE(next.IsActive());
}

TEST_F(TweenTest, MissingTargetsAreLoggedAndGiveAnInactiveTween) {
    // The cast picks the transform overload, since `Move` takes a body too. The returned handle
    // still accepts chained setters, so callers need no check before `SetLoops`.
    eng::Tween t = eng::Tweens::Move(static_cast<eng::Transform*>(nullptr), {1, 1, 1}, 1).SetLoops(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Tween target is missing (Move)"), 1);
    EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace enginetest
