/*
 * Steps tweeners through a test world frame by frame and checks which step is shown, in which
 * direction, when the callback comes and what ends up on the transform or the coloured component.
 * Sequencing is mostly watched through RecordingTweener, which notes each interpolation instead of
 * changing anything; the other tests read the results of the real tweeners. Make returns a tweener
 * on an inactive object, so a test first fills in its fields, then activates it, and only then
 * plays it or jumps to its target.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/testing/TestWorld.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/kit/ColorTweener.h"
#include "game/kit/TransformTweener.h"

namespace gametest {
namespace {

using game::TweenLoopTypes;
using game::TweenPlayTypes;

// Quarter-second frames add up exactly, so a step of whole seconds ends in a known frame.
constexpr float kStep = 0.25f;

// step is an index into tweenDatas. Equality compares both fields, so a change of direction on the
// same step counts as a new pass.
struct Shown {
    int step;
    bool reversed;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "{" << s.step << (s.reversed ? " back" : " forward") << "}";
}

/// Records which step each frame shows and in which direction; a pass shows up as one entry per step.
class RecordingTweener : public game::Tweener<game::TransformTweenData> {
public:
    std::vector<Shown> passes;
    std::vector<float> progress;

protected:
    void InterpolateTween(const game::TransformTweenData& tween, float p) override {
        if (!IsPlaying()) return;  // the rewind's showing of step 0 is not a pass
        // The index is the distance from the first element, which needs tween to refer to the
        // element inside tweenDatas and not to a copy.
        const Shown now{static_cast<int>(&tween - tweenDatas.data()), reversed};
        // Equal neighbours are merged, so a step played again in the same direction leaves no
        // trace here; the reversed looping test depends on this.
        if (passes.empty() || !(passes.back() == now)) passes.push_back(now);
        progress.push_back(p);
    }
};

struct Tweening : ::testing::Test {
    eng::testing::World world;

    // An inactive object, so the designer fields are set before it is created and enabled.
    template <class T>
    T* Make(const char* name, int steps = 2, float duration = 1.0f) {
        eng::GameObject* object = world.CreateObject(name);
        object->SetActive(false);
        T* tweener = object->AddComponent<T>();
        for (int i = 0; i < steps; ++i) {
            auto& step = tweener->tweenDatas.emplace_back();
            step.duration = duration;
        }
        // Still inactive; the caller activates it once its fields are set, which is what starts a
        // PlayOnEnable tweener.
        return tweener;
    }
    void Seconds(double seconds) { world.StepSeconds(seconds, kStep); }
};

TEST_F(Tweening, ADurationGivenToPlayIsSharedByTheStepsAndTheCallbackComesOnceAtTheEnd) {
    auto* tweener = Make<RecordingTweener>("Panel");
    tweener->gameObject()->SetActive(true);
    int called = 0;
    // The arguments after the callback are the direction, the loop type and the total time: 4 s
    // over two equal steps makes 2 s each. Other tests pass -1, which leaves the steps their own 1
    // s.
    tweener->Play([&called] { ++called; }, false, TweenLoopTypes::None, 4.0f);
    EXPECT_EQ(tweener->tweenDatas[0].duration, 2.0f);
    EXPECT_EQ(tweener->tweenDatas[1].duration, 2.0f);

    Seconds(2.0);
    EXPECT_EQ(tweener->tweenDataIndex, 1);  // the first step took its 2 s
    // 3.75 s in, one frame short of the end, so the callback must not have come yet.
    Seconds(1.75);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(tweener->IsPlaying());
    Seconds(0.25);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(tweener->IsPlaying());
    Seconds(5.0);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(tweener->passes, (std::vector<Shown>{{0, false}, {1, false}}));
}

TEST_F(Tweening, PingPongGoesForwardBackAndForwardWithoutEverCallingBack) {
    auto* tweener = Make<RecordingTweener>("Arrow");
    tweener->gameObject()->SetActive(true);
    int called = 0;
    tweener->Play([&called] { ++called; }, false, TweenLoopTypes::PingPong, -1.0f);
    Seconds(6.0);
    // Six passes of 1 s. At each turn the step at the end is shown again the other way: 1 forward
    // then 1 back, later 0 back then 0 forward.
    EXPECT_EQ(tweener->passes,
              (std::vector<Shown>{{0, false}, {1, false}, {1, true}, {0, true}, {0, false}, {1, false}}));
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(tweener->IsPlaying());
}

TEST_F(Tweening, AReversedPingPongOnEnableRunsBackwardTwiceFirstAndEachShowingRepeatsIt) {
    auto* tweener = Make<RecordingTweener>("Glow");
    // These fields are set before activation because enabling is what starts the tween, with no
    // call to Play.
    tweener->playType = TweenPlayTypes::PlayOnEnable;
    tweener->loopType = TweenLoopTypes::PingPong;
    tweener->reversed = true;
    // Two full backward runs, 4 s, come before the first forward one, whereas a ping-pong started
    // forward turns after a single run.
    const std::vector<Shown> firstSixSeconds{{1, true}, {0, true}, {1, true}, {0, true}, {0, false}, {1, false}};

    tweener->gameObject()->SetActive(true);
    Seconds(6.0);
    EXPECT_EQ(tweener->passes, firstSixSeconds);

    // Hiding stops it; the next showing starts over in the designer's direction.
    tweener->gameObject()->SetActive(false);
    EXPECT_FALSE(tweener->IsPlaying());
    EXPECT_EQ(tweener->tweenDataIndex, 0);
    // Leaves only the second showing in the list. The direction flips during play, so an equal
    // list shows that enabling put it back to reversed.
    tweener->passes.clear();
    tweener->gameObject()->SetActive(true);
    Seconds(6.0);
    EXPECT_EQ(tweener->passes, firstSixSeconds);
}

TEST_F(Tweening, LoopingReversedReplaysOnlyTheFirstStepAfterItsFirstPass) {
    auto* tweener = Make<RecordingTweener>("Spinner");
    tweener->gameObject()->SetActive(true);
    tweener->Play(nullptr, true, TweenLoopTypes::Looping, -1.0f);
    Seconds(2.0);
    EXPECT_EQ(tweener->passes, (std::vector<Shown>{{1, true}, {0, true}}));
    Seconds(3.0);
    // The list stays the same because repeats of step 0 in the same direction are merged; the
    // index and IsPlaying below show that it is still being played.
    EXPECT_EQ(tweener->passes, (std::vector<Shown>{{1, true}, {0, true}}));
    EXPECT_EQ(tweener->tweenDataIndex, 0);
    EXPECT_TRUE(tweener->IsPlaying());
}

TEST_F(Tweening, PauseKeepsThePlaceAndStopRewindsToTheFirstStep) {
    auto* tweener = Make<game::PositionTweener>("Badge");
    tweener->tweenDatas[0].target = {10, 0, 0};
    tweener->tweenDatas[1].origin = {10, 0, 0};
    tweener->tweenDatas[1].target = {20, 0, 0};
    tweener->gameObject()->SetActive(true);
    tweener->Play();
    Seconds(1.5);
    tweener->Pause();
    Seconds(2.0);
    EXPECT_EQ(tweener->tweenDataIndex, 1);
    // 1.5 s less the 1 s of the first step, which puts x half way from 10 to 20. The 2 s spent
    // paused add nothing.
    EXPECT_EQ(tweener->tweenTime, 0.5f);
    EXPECT_EQ(tweener->transform()->localPosition(), (eng::Vector3{15, 0, 0}));
    tweener->Stop();
    EXPECT_EQ(tweener->tweenDataIndex, 0);
    EXPECT_EQ(tweener->tweenTime, 0.0f);
    EXPECT_EQ(tweener->transform()->localPosition(), (eng::Vector3{0, 0, 0}));
    // Goes to the target of the last step, 20, although Stop has just put the index back to 0,
    // whose target is 10.
    tweener->InterpolateToTarget();
    EXPECT_EQ(tweener->transform()->localPosition(), (eng::Vector3{20, 0, 0}));
}

TEST_F(Tweening, ATweenerWithoutStepsIsNeverPlayedAndSaysSoOnce) {
    auto* tweener = Make<game::ScaleTweener>("Empty", 0);
    tweener->playType = TweenPlayTypes::PlayOnEnable;
    tweener->gameObject()->SetActive(true);
    tweener->Play();
    tweener->PlayReversed();
    tweener->SetDuration(2.0f);
    Seconds(1.0);
    EXPECT_FALSE(tweener->IsPlaying());
    EXPECT_EQ(tweener->CurrentTween(), nullptr);
    // Enabling, Play, PlayReversed and SetDuration all meet an empty list, yet the error is logged
    // once.
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Tweener [Empty] has no steps to play."), 1);
}

TEST_F(Tweening, UnscaledTweenersRunWhileTheGameIsFrozen) {
    auto* frozen = Make<RecordingTweener>("Frozen", 1);
    auto* running = Make<RecordingTweener>("Running", 1);
    running->unscaled = true;
    for (auto* t : {frozen, running}) {
        t->gameObject()->SetActive(true);
        t->Play();
    }
    // Both play a single 1 s step. At scale 0 the scaled one gets frames of no length and stays at
    // 0, while the unscaled one is done within the 2 s.
    world.Time().SetTimeScale(0.0f);
    Seconds(2.0);
    EXPECT_TRUE(frozen->IsPlaying());
    EXPECT_EQ(frozen->tweenTime, 0.0f);
    EXPECT_FALSE(running->IsPlaying());
}

// A curve that leaves 0..1 on both sides of its keys.
eng::AnimationCurve Overshooting() { return eng::AnimationCurve({{0, 0}, {0.25f, -1}, {0.5f, 2}, {1, 1}}); }

TEST_F(Tweening, TransformAndColourTweenersKeepAnOvershootingCurveWithinTheirEnds) {
    auto* position = Make<game::PositionTweener>("Moved", 1);
    position->tweenDatas[0].target = {8, 4, 0};
    position->tweenDatas[0].curve = Overshooting();
    auto* colour = Make<game::ColorTweener>("Tinted", 1);
    colour->gameObject()->AddComponent<eng::ui::Image>();
    colour->SetColors(eng::Color::Black(), eng::Color::White());
    colour->SetCurve(Overshooting());
    for (game::TweenerBase* t : {static_cast<game::TweenerBase*>(position), static_cast<game::TweenerBase*>(colour)}) {
        t->gameObject()->SetActive(true);
        t->Play();
    }
    std::vector<float> xs, reds;
    // Frames fall on the keys of the curve: -1 at 0.25 s is held at the origin, 0, and 2 at 0.5 s
    // at the target, 8 for x and 1 for red. Unheld, x would be -8 and then 16. The fifth frame
    // comes after the end and must change nothing.
    for (int frame = 0; frame < 5; ++frame) {
        world.StepFrame(kStep);
        xs.push_back(position->transform()->localPosition().x);
        reds.push_back(colour->GetComponent<eng::ui::Image>()->color.r);
    }
    EXPECT_EQ(xs, (std::vector<float>{0, 8, 8, 8, 8}));
    EXPECT_EQ(reds, (std::vector<float>{0, 1, 1, 1, 1}));
}

TEST_F(Tweening, PositionGoesToTheAnchoredPositionWhenThereIsARectangleElseWorldOrLocal) {
    eng::GameObject* parent = world.CreateObject("Parent");
    parent->transform()->SetPosition({100, 0, 0});
    struct Case {
        const char* name;
        bool rect, world;
        eng::Vector2 anchored;
        eng::Vector3 local;
    };
    // The rectangle takes x and y only, and its local position stays untouched. In world space the
    // target 3 under a parent at 100 is local 3 - 100 = -97.
    const Case cases[] = {
        {"rectangle", true, false, {3, 4}, {0, 0, 0}},
        {"local", false, false, {0, 0}, {3, 4, 5}},
        {"world", false, true, {0, 0}, {-97, 4, 5}},
    };
    for (const Case& c : cases) {
        auto* tweener = Make<game::PositionTweener>(c.name, 1);
        // false keeps the local pose at zero; keeping the world pose would leave the rectangle at
        // local x -100.
        tweener->transform()->SetParent(parent->transform(), false);
        if (c.rect) tweener->gameObject()->AddComponent<eng::ui::RectTransform>();
        tweener->inWorldSpace = c.world;
        tweener->SetPositions({0, 0, 0}, {3, 4, 5});
        tweener->gameObject()->SetActive(true);
        tweener->InterpolateToTarget();
        if (c.rect) {
            EXPECT_EQ(tweener->RectTransform()->anchoredPosition, c.anchored) << c.name;
        }
        EXPECT_EQ(tweener->transform()->localPosition(), c.local) << c.name;
    }
}

TEST_F(Tweening, RotationAndScaleGoToTheLocalPose) {
    auto* rotation = Make<game::RotationTweener>("Turned", 1);
    rotation->SetRotations({0, 0, 0}, {0, 0, 90});
    auto* scale = Make<game::ScaleTweener>("Grown", 1);
    scale->tweenDatas[0].origin = {1, 1, 1};
    scale->tweenDatas[0].target = {2, 2, 2};
    rotation->gameObject()->SetActive(true);
    scale->gameObject()->SetActive(true);
    rotation->InterpolateToTarget();
    scale->InterpolateToTarget();
    EXPECT_NEAR(rotation->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(scale->transform()->localScale(), (eng::Vector3{2, 2, 2}));
}

struct ColourTargetCase {
    const char* name;
    game::VisualComponentTypes expected;
    // The flags before onChild each add one component, on the tweener's own object or, with
    // onChild, on a child of it. With set at None the tweener picks the kind itself.
    bool canvasGroup, image, label, sprite, mesh, onChild;
    game::VisualComponentTypes set = game::VisualComponentTypes::None;  // the designer's choice
};

TEST_F(Tweening, TheColourTweenerColoursTheFirstKindFoundAndAGroupOnlyByItsAlpha) {
    using V = game::VisualComponentTypes;
    const ColourTargetCase cases[] = {
        {"group and image", V::CanvasGroup, true, true, false, false, false, false},
        {"image", V::Image, false, true, false, false, false, false},
        {"image on a child", V::Image, false, true, false, false, false, true},
        {"label", V::Text, false, false, true, false, false, false},
        {"sprite", V::Sprite, false, false, false, true, false, false},
        {"mesh", V::Mesh, false, false, false, false, true, false},
        {"image chosen over a group", V::Image, true, true, false, false, false, false, V::Image},
    };
    // Half way from all zeros to {1, 0.5, 1.5, 1}; the blue of 1.5 is not cut to 1 first, or it
    // would be 0.5 here.
    const eng::Color half{0.5f, 0.25f, 0.75f, 0.5f};
    for (const ColourTargetCase& c : cases) {
        auto* tweener = Make<game::ColorTweener>(c.name, 1);
        eng::GameObject* holder = c.onChild ? world.CreateObject("Child", tweener->transform()) : tweener->gameObject();
        auto* group = c.canvasGroup ? holder->AddComponent<eng::ui::CanvasGroup>() : nullptr;
        auto* image = c.image ? holder->AddComponent<eng::ui::Image>() : nullptr;
        auto* label = c.label ? holder->AddComponent<eng::ui::Label>() : nullptr;
        auto* sprite = c.sprite ? holder->AddComponent<eng::SpriteRenderer>() : nullptr;
        auto* mesh = c.mesh ? holder->AddComponent<eng::MeshRenderer>() : nullptr;
        if (mesh) mesh->SetSharedMaterial(std::make_shared<eng::Material>("Body"));
        tweener->m_VisualType = c.set;
        tweener->SetColors(eng::Color::Clear(), {1.0f, 0.5f, 1.5f, 1.0f});
        tweener->gameObject()->SetActive(true);
        tweener->Play();
        world.StepFrame(0.5f);  // half way through the step

        EXPECT_EQ(tweener->VisualType(), c.expected) << c.name;
        // When the group is coloured, only its alpha moves and the image keeps its white; when the
        // image was chosen, the group keeps its alpha of 1.
        const bool byGroup = c.expected == V::CanvasGroup;
        if (group) {
            EXPECT_EQ(group->alpha, byGroup ? 0.5f : 1.0f) << c.name;
        }
        if (image) {
            EXPECT_EQ(image->color, byGroup ? eng::Color::White() : half) << c.name;
        }
        if (label) {
            EXPECT_EQ(label->color, half) << c.name;
        }
        if (sprite) {
            EXPECT_EQ(sprite->color, half) << c.name;
        }
        if (mesh) {
            EXPECT_EQ(mesh->DrawnColor("_BaseColor"), half) << c.name;
        }
    }
}

TEST_F(Tweening, AColourTweenerWithNothingToColourSaysSoOnceAndChangesNothing) {
    auto* tweener = Make<game::ColorTweener>("Plain", 1);
    tweener->gameObject()->SetActive(true);
    // Loops for 3 s, twelve frames, so an error repeated for each frame or pass would show in the
    // count.
    tweener->Play(nullptr, false, TweenLoopTypes::Looping, -1.0f);
    Seconds(3.0);
    EXPECT_TRUE(tweener->IsPlaying());
    EXPECT_EQ(tweener->VisualType(), game::VisualComponentTypes::None);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Trying to tween color of an uncolored object."), 1);
}

}  // namespace
}  // namespace gametest
