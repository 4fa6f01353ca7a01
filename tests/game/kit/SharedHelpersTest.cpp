/*
 * Checks shared helpers that have little to do with each other, so each test stands alone. Tests
 * that need objects, time or a log build their own world and step its frames by hand; arithmetic
 * and list helpers are called on plain values. Delays and fades are judged by the frame or time at
 * which they finish, and rejected copies and JSON texts also by what they log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/physics/Physics.h"
#include "eng/render/Camera.h"
#include "eng/testing/TestWorld.h"
#include "eng/ui/Canvas.h"
#include "game/kit/Extensions.h"
#include "game/kit/Helper.h"
#include "game/kit/JsonHelper.h"

namespace gametest {
namespace {

using game::Extensions;
using game::Helper;

constexpr float kFrame = 1.0f / 60;
// Frames whose times add up exactly, so that a delay ends in a predictable frame.
constexpr float kExactFrame = 1.0f / 64;

/// Hosts a routine and records the frame in which it ended.
class Waiter : public eng::Component {
public:
    // The routine runs at once up to its first real wait, so a delay of zero or less sets
    // endedAtFrame before this returns.
    void Wait(float seconds) { StartRoutine(WaitThenMark(seconds)); }
    int endedAtFrame = -1;

private:
    eng::Coroutine WaitThenMark(float seconds) {
        co_yield Helper::DelayUnscaled(seconds);
        endedAtFrame = static_cast<int>(eng::Time::FrameCount());
    }
};

struct DelayCase {
    const char* name;
    float seconds;
    float timeScale;
    int framesBeforeTheEnd;  // -1: ends inside the call that starts it
};

// One second is 64 frames of 1/64 s whatever the time scale, even 0, and a delay of a single
// frame's length ends in the very next step.
const DelayCase kDelays[] = {
    {"ZeroEndsAtOnce", 0.0f, 1.0f, -1},
    {"NegativeEndsAtOnce", -1.0f, 1.0f, -1},
    {"ItsFirstFrameCounts", kExactFrame, 1.0f, 1},
    {"OneSecondWhileTimeIsFrozen", 1.0f, 0.0f, 64},
    {"OneSecondAtDoubleSpeed", 1.0f, 2.0f, 64},
};

class UnscaledDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(UnscaledDelay, EndsOnceTheUnscaledFrameTimesReachTheAmount) {
    const DelayCase& c = GetParam();
    eng::testing::World world;
    world.StepFrame(kFrame);  // the routine starts inside a frame, as game code starts it
    auto* waiter = world.CreateObject("Waiter")->AddComponent<Waiter>();
    world.Time().SetTimeScale(c.timeScale);
    const int startFrame = static_cast<int>(eng::Time::FrameCount());
    waiter->Wait(c.seconds);
    // The limit of 120 lies well above the 64 frames needed and keeps a delay that never ends from
    // hanging the test.
    for (int i = 0; i < 120 && waiter->endedAtFrame < 0; ++i) world.StepFrame(kExactFrame);
    const int expected = c.framesBeforeTheEnd < 0 ? startFrame : startFrame + c.framesBeforeTheEnd;
    EXPECT_EQ(waiter->endedAtFrame, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, UnscaledDelay, ::testing::ValuesIn(kDelays),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SharedWaits, OneWaitPerDurationIsMadeOnceAndKept) {
    eng::testing::World world;
    // Held by reference while the 0.25 entry is added, so a stored wait has to keep its address
    // and value as the dictionary grows.
    const eng::WaitForSeconds& half = Helper::GetWait(0.5f);
    EXPECT_EQ(&Helper::GetWait(0.5f), &half);
    EXPECT_NE(&Helper::GetWait(0.25f), &half);
    EXPECT_EQ(half.seconds, 0.5f);
    EXPECT_EQ(Helper::WaitDictionary().size(), 2u);
}

TEST(FadeIn, AShownGroupAtFullAlphaIsLeftAloneAndAHiddenOneFadesInOverFourTenths) {
    eng::testing::World world;
    auto* shown = world.CreateObject("Shown")->AddComponent<eng::ui::CanvasGroup>();
    auto* hidden = world.CreateObject("Hidden")->AddComponent<eng::ui::CanvasGroup>();
    hidden->gameObject()->SetActive(false);

    Helper::FadeInCanvasGroup(shown);
    Helper::FadeInCanvasGroup(hidden);
    EXPECT_EQ(shown->alpha, 1.0f);
    EXPECT_TRUE(hidden->gameObject()->activeSelf());
    EXPECT_EQ(hidden->alpha, 0.0f);
    // Four frames end inside the 0.4 s fade. The next five make nine in all: one for the late
    // start and eight of 0.05 s for the fade.
    world.StepSeconds(0.2, 0.05f);
    EXPECT_GT(hidden->alpha, 0.0f);
    EXPECT_LT(hidden->alpha, 1.0f);
    world.StepSeconds(0.25, 0.05f);  // the tween starts in the frame after the call
    EXPECT_EQ(hidden->alpha, 1.0f);
    EXPECT_EQ(shown->alpha, 1.0f);
}

struct LayerCase {
    int layer;
    bool held;
};

TEST(LayerMasks, ALayerIsHeldWhenItsBitModuloThirtyTwoIsSet) {
    const eng::LayerMask onlyEight = eng::LayerMask::Of(8);
    // The number wraps into 0 to 31: 40 - 32 and -24 + 32 are both 8, while -8 + 32 is 24. A plain
    // 32-bit shift by such counts would be undefined in C++.
    const LayerCase cases[] = {{8, true}, {9, false}, {0, false}, {40, true}, {-24, true}, {-8, false}};
    for (const LayerCase& c : cases) EXPECT_EQ(Extensions::HasLayer(onlyEight, c.layer), c.held) << c.layer;
}

TEST(TransformCopy, CopiesWorldPosesAndVelocitiesDownMatchingHierarchiesOnly) {
    eng::testing::World world;
    auto make = [&](const char* name) {
        eng::GameObject* root = world.CreateObject(name);
        eng::GameObject* arm = world.CreateObject(std::string(name) + "Arm", root->transform());
        world.CreateObject(std::string(name) + "Hand", arm->transform());
        return root->transform();
    };
    eng::Transform* pose = make("Pose");
    eng::Transform* ragdoll = make("Ragdoll");
    ragdoll->SetPosition({100, 0, 0});
    // The arm is placed before the hand, because moving a parent carries its children along.
    pose->GetChild(0)->SetPosition({1, 2, 3});
    pose->GetChild(0)->GetChild(0)->SetPosition({4, 5, 6});
    auto* body = ragdoll->GetChild(0)->GetChild(0)->gameObject()->AddComponent<eng::Rigidbody>();

    Helper::CopyTransformData(pose, ragdoll, {0, 7, 0});
    // The root keeps its own place; copying starts with the children, which take world positions,
    // so the arm is at x 1 and not at 101.
    EXPECT_EQ(ragdoll->position(), (eng::Vector3{100, 0, 0}));
    EXPECT_EQ(ragdoll->GetChild(0)->position(), (eng::Vector3{1, 2, 3}));
    EXPECT_EQ(ragdoll->GetChild(0)->GetChild(0)->position(), (eng::Vector3{4, 5, 6}));
    EXPECT_EQ(body->velocity, (eng::Vector3{0, 7, 0}));

    // The ragdoll arm now has two children against one in the pose. The roots still match, so the
    // arm itself is copied, and only the level below it is reported.
    world.CreateObject("Extra", ragdoll->GetChild(0));
    pose->GetChild(0)->SetPosition({9, 9, 9});
    Helper::CopyTransformData(pose, ragdoll, {});
    EXPECT_EQ(ragdoll->GetChild(0)->position(), (eng::Vector3{9, 9, 9}));
    EXPECT_EQ(
        world.CountLogs(eng::LogLevel::Warning, "Invalid transform copy, they need to match transform hierarchies"), 1);
}

TEST(SceneQueries, TagsSpreadDownAndSearchesGoRootByRoot) {
    eng::testing::World world;
    world.RegisterScene("Queries", [](eng::Scene& scene) {
        eng::GameObject* first = scene.CreateObject("First");
        eng::GameObject* hidden = scene.CreateObject("HiddenBody", first->transform());
        hidden->AddComponent<eng::Rigidbody>();
        hidden->SetActive(false);
        eng::GameObject* second = scene.CreateObject("Second");
        scene.CreateObject("SecondBody", second->transform())->AddComponent<eng::Rigidbody>();
    });
    eng::Scene* scene = world.LoadSceneNow(0);
    // Leaving out inactive objects skips the body under First; including them finds it before
    // Second is searched.
    EXPECT_EQ(Extensions::FindInScene<eng::Rigidbody>(scene, false)->name(), "SecondBody");
    EXPECT_EQ(Extensions::FindInScene<eng::Rigidbody>(scene, true)->name(), "HiddenBody");
    EXPECT_EQ(Extensions::FindInScene<eng::Camera>(scene, true), nullptr);

    eng::Transform* first = world.Find("First")->transform();
    // The starting object is tagged too, and its inactive child is not skipped.
    Helper::AddTagRecursively(first, "Bodypart");
    EXPECT_EQ(first->gameObject()->tag(), "Bodypart");
    EXPECT_EQ(first->GetChild(0)->gameObject()->tag(), "Bodypart");
    EXPECT_EQ(world.Find("Second")->tag(), "Untagged");
}

TEST(SmallHelpers, BoundsAlphaAndFirstMatch) {
    const std::pair<int, bool> bounds[] = {{-1, false}, {0, true}, {2, true}, {3, false}};
    for (const auto& [index, inside] : bounds) EXPECT_EQ(Helper::IndexInBounds(index, 3), inside) << index;
    EXPECT_EQ(Helper::WithAlpha(eng::Color::Red(), 0.25f), (eng::Color{1, 0, 0, 0.25f}));

    const std::vector<int> values{3, 8, 12, 20};
    int found = -1;
    EXPECT_TRUE(Extensions::TryGetFirst(
        values, [](int v) { return v > 10; }, found));
    EXPECT_EQ(found, 12);
    EXPECT_FALSE(Extensions::TryGetFirst(
        values, [](int v) { return v > 100; }, found));
    // A failed search resets the output to 0 instead of leaving the 12 found before.
    EXPECT_EQ(found, 0);
}

struct Reward {
    std::string kind;
    int amount = 0;
    bool operator==(const Reward&) const = default;
};
void to_json(eng::Json& json, const Reward& r) { json = eng::Json{{"kind", r.kind}, {"amount", r.amount}}; }
// A value of the wrong type makes the read fail; the numeric kind in the test below relies on that
// to get an empty result.
void from_json(const eng::Json& json, Reward& r) {
    json.at("kind").get_to(r.kind);
    json.at("amount").get_to(r.amount);
}

TEST(JsonArrays, WrapTheArrayInItemsAndReadItBack) {
    eng::testing::World world;
    const std::vector<Reward> rewards{{"gems", 100}, {"key", 1}};
    const std::string json = game::JsonHelper::ToJson(rewards);
    // The text also fixes the key order, kind before amount as to_json writes them, not
    // alphabetical.
    EXPECT_EQ(json, R"({"Items":[{"kind":"gems","amount":100},{"kind":"key","amount":1}]})");
    EXPECT_EQ(game::JsonHelper::FromJson<Reward>(json), rewards);
    EXPECT_TRUE(game::JsonHelper::FromJson<Reward>(R"({"Items":[{"kind":3}]})").empty());
    EXPECT_TRUE(game::JsonHelper::FromJson<Reward>("[1, 2").empty());
    // One entry each for the wrongly typed and the cut-off input; the successful round trip logs
    // nothing.
    EXPECT_EQ(world.Log().Entries().size(), 2u);
}

TEST(CanvasPosition, AWorldPointMapsToTheCanvasPlaneWhereTheCameraSeesIt) {
    eng::testing::World world;
    auto* camera = world.CreateObject("MainCamera")->AddComponent<eng::Camera>();
    // At 90 degrees and aspect 1 the view is as wide to each side as it is deep, so x 50 at depth
    // 50 lies on its edge.
    camera->fieldOfView = 90;
    camera->aspect = 1;
    auto* uiCamera = world.CreateObject("UICamera")->AddComponent<eng::Camera>();
    uiCamera->fieldOfView = 90;
    uiCamera->aspect = 1;
    auto* canvas = world.CreateObject("Canvas")->AddComponent<eng::ui::Canvas>();
    canvas->worldCamera = uiCamera;
    canvas->planeDistance = 10;

    // Straight ahead lands in the middle of the plane; a point at the edge of the view at the plane's edge.
    const eng::Vector2 ahead = Helper::WorldPositionToScreenSpaceCameraPosition(camera, canvas, {0, 0, 50});
    EXPECT_NEAR(ahead.x, 0, 1e-4);
    EXPECT_NEAR(ahead.y, 0, 1e-4);
    const eng::Vector2 edge = Helper::WorldPositionToScreenSpaceCameraPosition(camera, canvas, {50, 0, 50});
    // About 7.07: ten units along a ray at 45 degrees, not ten units sideways.
    const float planeHalfWidth = 10 / std::sqrt(2.0f);  // the ray is normalised, so its point at 10 lies on a slant
    EXPECT_NEAR(edge.x, planeHalfWidth, 1e-3);
    EXPECT_NEAR(edge.y, 0, 1e-4);
}

}  // namespace
}  // namespace gametest
