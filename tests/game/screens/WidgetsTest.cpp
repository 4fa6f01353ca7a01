/*
 * Exercises small UI components one at a time, mostly in an otherwise empty world and at the end
 * in the loaded game scene. The usual path is to create a component on an inactive object, set its
 * designer fields, activate it, step time by fixed amounts and compare scale, position, text or
 * visibility. Activation is the moment most of these widgets read their fields, so the order of
 * setting and activating matters. The later tests use the real scene to check that the screens are
 * wired to their animator, sounds, texts and haptics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/anim/Animator.h"
#include "eng/scene/GameObject.h"
#include "eng/scene/Transform.h"
#include "eng/testing/TestWorld.h"
#include "eng/tween/Tweens.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/LayoutElement.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Widgets.h"
#include "game/records/GameConfiguration.h"
#include "game/screens/AnimatedEntry.h"
#include "game/screens/AnimatedIdle.h"
#include "game/screens/ButtonLoadingIcon.h"
#include "game/screens/CrossFadeUI.h"
#include "game/screens/FPSCounter.h"
#include "game/screens/HapticFeedbackOnClick.h"
#include "game/screens/MessageUI.h"
#include "game/screens/SafeAreaPadder.h"
#include "game/screens/UIManager.h"
#include "game/screens/UIPopup.h"
#include "game/services/AdManager.h"
#include "game/services/HapticManager.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

// A quarter second is exact in binary, so sums of steps carry no rounding error and positions and
// scales can be compared with plain equality.
constexpr float kStep = 0.25f;

struct Widgets : ::testing::Test {
    eng::testing::World world;

    // An inactive object, so the designer fields are set before it is created and enabled.
    template <class T>
    T* Make(const char* name, eng::Transform* parent = nullptr) {
        eng::GameObject* object = world.CreateObject(name, parent);
        object->SetActive(false);
        return object->AddComponent<T>();
    }
};

// ---------------------------------------------------------------- entry animation

TEST_F(Widgets, AnEntryWithoutAStartOffsetAnimatesTheScaleOnly) {
    // With no start offset given, the entry turns its position animation off by itself, and the
    // position stays at 5 throughout. The scale is 0.5 after two quarter-second steps and reaches
    // 1 within the next second, where it must stop rather than overshoot.
    auto* entry = Make<game::AnimatedEntry>("Panel");
    entry->transform()->SetLocalPosition({5, 0, 0});
    entry->startScale = {0, 0, 0};
    entry->gameObject()->SetActive(true);
    EXPECT_FALSE(entry->animatePosition);
    EXPECT_EQ(entry->transform()->localScale(), (eng::Vector3{0, 0, 0}));
    world.StepSeconds(0.5, kStep);
    EXPECT_EQ(entry->transform()->localScale(), (eng::Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(entry->transform()->localPosition(), (eng::Vector3{5, 0, 0}));
    world.StepSeconds(1.0, kStep);
    EXPECT_FALSE(entry->animationRunning);
    EXPECT_EQ(entry->transform()->localScale(), (eng::Vector3{1, 1, 1}));
    EXPECT_EQ(entry->transform()->localPosition(), (eng::Vector3{5, 0, 0}));
}

TEST_F(Widgets, AnEntryHiddenMidwayRestsAndStartsFromTheSameOffsetWhenShownAgain) {
    auto* entry = Make<game::AnimatedEntry>("Button");
    entry->transform()->SetLocalPosition({5, 0, 0});
    entry->startScale = {1, 1, 1};
    entry->startPos = {0, -100, 0};
    // The second round catches drift. The offset is relative to the resting place, so both rounds
    // start at -100 and reach -50 after half a second. If hiding left the object at -50, the next
    // showing would start from -150 instead.
    for (int showing = 0; showing < 2; ++showing) {
        entry->gameObject()->SetActive(true);
        EXPECT_EQ(entry->transform()->localPosition(), (eng::Vector3{5, -100, 0})) << showing;
        world.StepSeconds(0.5, kStep);
        EXPECT_EQ(entry->transform()->localPosition(), (eng::Vector3{5, -50, 0})) << showing;
        entry->gameObject()->SetActive(false);
        EXPECT_FALSE(entry->animationRunning);
        EXPECT_EQ(entry->transform()->localPosition(), (eng::Vector3{5, 0, 0})) << showing;
        EXPECT_EQ(entry->startPos, (eng::Vector3{0, -100, 0})) << showing;
    }
}

// Two separate waits come before the animation: first for the manager's layout flag, then for the
// entry's own delay. Until the flag is seen the object keeps its resting scale of 1, and it drops
// to the start scale as soon as the wait ends, before the delay has passed.
TEST_F(Widgets, AnEntryWaitsForTheScreenManagersLayoutAndItsDelayInRealTime) {
    auto* ui = world.CreateObject("UIManager")->AddComponent<game::UIManager>();
    ui->uiElementsAdjusted = false;
    auto* entry = Make<game::AnimatedEntry>("Late");
    entry->startScale = {0, 0, 0};
    entry->delay = 1.0f;
    entry->gameObject()->SetActive(true);
    world.Time().SetTimeScale(0.0f);
    world.StepSeconds(1.0, kStep);
    EXPECT_FALSE(entry->animationRunning);
    EXPECT_EQ(entry->transform()->localScale(), (eng::Vector3{1, 1, 1}));

    world.Time().SetTimeScale(1.0f);
    ui->uiElementsAdjusted = true;
    world.StepFrame(kStep);  // its wait sees the layout after a physics step
    EXPECT_TRUE(entry->animationRunning);
    EXPECT_EQ(entry->transform()->localScale(), (eng::Vector3{0, 0, 0}));
    world.Time().SetTimeScale(0.0f);  // the delay and the animation run on real time
    // With game time frozen, 2.5 s of real time covers the 1 s delay and the animation after it.
    // Had either used game time, the scale would still be 0 here.
    world.StepSeconds(2.5, kStep);
    EXPECT_FALSE(entry->animationRunning);
    EXPECT_EQ(entry->transform()->localScale(), (eng::Vector3{1, 1, 1}));
}

// ---------------------------------------------------------------- idle animation

TEST_F(Widgets, AnIdleWidgetSpinsInGameTimeAndBreathesAfterItsDelayUntilHidden) {
    auto* idle = Make<game::AnimatedIdle>("Chest");
    idle->rotationSpeed = {0, 0, 40};
    idle->scaleIncrease = 1.2f;
    idle->delay = 0.5f;
    idle->gameObject()->SetActive(true);
    // At 40 degrees a second, half a second turns the widget by 20 degrees. The scale is still
    // exactly 1 because the 0.5 s delay has only just run out, so growth shows up in the next half
    // second.
    world.StepSeconds(0.5, kStep);
    EXPECT_NEAR(idle->transform()->localEulerAngles().z, 20.0f, 1e-3f);
    EXPECT_EQ(idle->transform()->localScale(), (eng::Vector3{1, 1, 1}));
    world.StepSeconds(0.5, kStep);
    EXPECT_GT(idle->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(eng::Tweens::IsTweening(idle->gameObject()));
    idle->gameObject()->SetActive(false);
    // Hiding has to cancel the scale tween, or it would go on changing an object that is out of
    // view.
    EXPECT_FALSE(eng::Tweens::IsTweening(idle->gameObject()));
    // The vector comparison is approximate: a difference of 0.005 on two axes counts as equal,
    // while 0.02 on a single axis does not.
    EXPECT_TRUE(game::AnimatedIdle::V3Equal({0, 0, 0}, {0.005f, 0.005f, 0}));
    EXPECT_FALSE(game::AnimatedIdle::V3Equal({0, 0, 0}, {0.02f, 0, 0}));
}

// ---------------------------------------------------------------- message banner

TEST_F(Widgets, TheBannerScalesUpStaysAndIsDestroyedHalfWayDown) {
    auto* banner = Make<game::MessageUI>("Banner");
    auto* label = world.CreateObject("Text", banner->transform())->AddComponent<eng::ui::Label>();
    label->gameObject()->AddComponent<eng::ui::RectTransform>();
    banner->messageText = label;
    banner->perfectTextOptions = {"Perfect!", "Great!"};
    banner->animationTime = 1.0f;
    banner->displayTime = 1.0f;
    world.StepFrame(kStep);
    banner->Display(game::MessageUIType::congrats);
    // The handle turns false once the banner is destroyed, which a raw pointer could not show. The
    // loop below depends on it to know when to stop reading the label, a child that goes with the
    // banner.
    const eng::Handle<game::MessageUI> alive = banner;
    EXPECT_TRUE(label->text() == "Perfect!" || label->text() == "Great!") << label->text();
    ASSERT_TRUE(banner->messageTextRectTransform);

    std::vector<float> scales;
    // Scales are sampled before each step, so the first value is the one Display set. The limit of
    // 40 samples turns a banner that never goes away into a failed check instead of an endless
    // loop.
    while (alive && scales.size() < 40) {
        scales.push_back(label->transform()->localScale().x);
        world.StepFrame(kStep);
    }
    EXPECT_FALSE(alive);
    // Up in 4 frames, a second at full size, then gone in the frame that brought it down to 0.5, two frames
    // before it would have reached 0.
    EXPECT_EQ(scales, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 1, 1, 1, 1, 0.75f}));
}

// The banner would stay up for 10 s, but Hide cuts that short. At 1.5 s it is at full size, and
// the following half second is just enough to shrink it to 0.5, the point at which it is
// destroyed. It has no text label here, and the display must work without one.
TEST_F(Widgets, HidingTheBannerStartsItsScaleDownAtOnce) {
    auto* banner = Make<game::MessageUI>("Banner");
    banner->animationTime = 1.0f;
    banner->displayTime = 10.0f;
    banner->Display(game::MessageUIType::congrats);
    world.StepSeconds(1.5, kStep);
    const eng::Handle<game::MessageUI> alive = banner;
    banner->Hide();
    world.StepSeconds(0.5, kStep);
    EXPECT_FALSE(alive);
}

// ---------------------------------------------------------------- loading icon

TEST_F(Widgets, TheRewardedButtonSpinsItsLoadingIconUntilAVideoIsReady) {
    auto* ads = world.CreateObject("AdManager")->AddComponent<game::AdManager>();
    // At 360 degrees a second a quarter-second frame turns the icon by 90. The turn is negative
    // and angles read back between 0 and 360, hence 270 below.
    world.CreateObject("GameConfiguration")->AddComponent<game::GameConfiguration>()->spinSpeed = 360;
    auto* icon = Make<game::ButtonLoadingIcon>("RVButton");
    auto* video = world.CreateObject("RVIcon", icon->transform())->AddComponent<eng::ui::RectTransform>();
    auto* loading = world.CreateObject("LoadingIcon", icon->transform())->AddComponent<eng::ui::RectTransform>();
    // The two icons start in the opposite state to the one expected, so the first frame has to
    // switch both of them.
    loading->gameObject()->SetActive(false);
    icon->rvIcon = video;
    icon->loadingIcon = loading;
    icon->gameObject()->SetActive(true);

    world.StepFrame(kStep);
    EXPECT_FALSE(video->gameObject()->activeSelf());
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    // A quarter turn clockwise in a quarter second.
    EXPECT_NEAR(loading->transform()->localEulerAngles().z, 270.0f, 1e-3f);

    const auto fakeAds = support::FakeAds(*ads);
    fakeAds->rewarded = true;
    world.StepFrame(kStep);
    EXPECT_TRUE(video->gameObject()->activeSelf());
    EXPECT_FALSE(loading->gameObject()->activeSelf());

    // Losing the video again must bring the spinner back, so readiness is looked at repeatedly and
    // not just until the first success.
    fakeAds->rewarded = false;
    world.StepFrame(kStep);
    EXPECT_FALSE(video->gameObject()->activeSelf());
    EXPECT_TRUE(loading->gameObject()->activeSelf());
}

// ---------------------------------------------------------------- safe-area spacer

struct SafeAreaCase {
    const char* name;
    eng::Rect safeArea;
    game::SafeAreaPadder::Positions position;
    float height;
};

// The safe area is measured from the bottom of the screen. For a rectangle starting at 60 with
// height 1760 on a 1920 screen, the bottom band is 60 and the top band is 1920 - (60 + 1760) =
// 100.
TEST_F(Widgets, TheSpacerIsAsTallAsTheUnsafeBandAboveOrBelowTheSafeArea) {
    using P = game::SafeAreaPadder::Positions;
    const SafeAreaCase cases[] = {
        {"full screen, top", {0, 0, 1080, 1920}, P::Top, 0},
        {"full screen, bottom", {0, 0, 1080, 1920}, P::Bottom, 0},
        {"notch and bar, top", {0, 60, 1080, 1760}, P::Top, 100},
        {"notch and bar, bottom", {0, 60, 1080, 1760}, P::Bottom, 60},
    };
    eng::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<eng::ui::Canvas>();
    for (const SafeAreaCase& c : cases) {
        world.App().screenWidth = 1080;
        world.App().screenHeight = 1920;
        world.App().safeArea = c.safeArea;
        auto* padder = Make<game::SafeAreaPadder>(c.name, canvas->transform());
        auto* rect = padder->gameObject()->AddComponent<eng::ui::RectTransform>();
        // The starting height of 7 matches no expected result, so a padder that did nothing would
        // fail even where the band is 0. The width of 300 must survive.
        rect->sizeDelta = {300, 7};
        auto* layout = padder->gameObject()->AddComponent<eng::ui::LayoutElement>();
        padder->position = c.position;
        // No frame is stepped after this, so the padder has to measure and write its sizes while
        // being enabled. Screen size, safe area, side and layout element must therefore be in
        // place first.
        padder->gameObject()->SetActive(true);
        EXPECT_EQ(rect->sizeDelta, (eng::Vector2{300, c.height})) << c.name;
        EXPECT_EQ(layout->minHeight, c.height) << c.name;
        EXPECT_EQ(layout->preferredHeight, c.height) << c.name;
        EXPECT_EQ(layout->flexibleWidth, 1.0f) << c.name;
        EXPECT_EQ(layout->flexibleHeight, -1.0f) << c.name;
    }
}

// ---------------------------------------------------------------- frame-rate label and popup

TEST_F(Widgets, TheFrameRateLabelShowsTheFramesOfEachSecond) {
    auto* fps = Make<game::FPSCounter>("FPS");
    fps->_fpsText = fps->gameObject()->AddComponent<eng::ui::Label>();
    fps->gameObject()->SetActive(true);
    // A step of 1/64 s is exact in binary, so 64 frames add up to one second with no remainder.
    // Three seconds give just two recorded texts, since writing the same 64 again adds no entry.
    world.StepSeconds(3.0, 1.0f / 64);
    EXPECT_EQ(world.Texts("FPS"), (std::vector<std::string>{"0", "64"}));
}

// Notes whether the object is active at the moment a hook runs, which the final state could not
// reveal. The list belongs to the test and must be assigned before Open or Close, because the
// hooks write through the pointer unchecked.
class RecordingPopup : public game::UIPopup {
public:
    std::vector<std::string>* calls = nullptr;

protected:
    void OnOpened() override { calls->push_back(gameObject()->activeSelf() ? "opened shown" : "opened hidden"); }
    void OnClosed() override { calls->push_back(gameObject()->activeSelf() ? "closed shown" : "closed hidden"); }
};

// Opening activates the object, runs the hook, then raises the event. Closing runs the hook and
// the event while the popup is still visible and deactivates it last, so listeners can still read
// what is on screen.
TEST_F(Widgets, APopupShowsBeforeItTellsAndTellsBeforeItHides) {
    std::vector<std::string> calls;
    auto* popup = Make<RecordingPopup>("Popup");
    popup->calls = &calls;
    popup->Opened.Add([&] { calls.push_back("Opened"); });
    popup->Closed.Add([&] { calls.push_back("Closed"); });
    popup->Open();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    popup->Close();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"opened shown", "Opened", "closed shown", "Closed"}));
}

// ---------------------------------------------------------------- in the game scene

using GameScreensKit = support::GameSceneTest;

TEST_F(GameScreensKit, TheCrossFadeSetsItsAnimatorBoolPlaysItsSoundsAndFades) {
    Start();
    game::CrossFadeUI* fade = game::UIManager::Instance()->refs.crossFadeUI.Get();
    ASSERT_NE(fade, nullptr);
    auto* layer = fade->GetComponent<eng::ui::CanvasGroup>();
    ASSERT_NE(layer, nullptr);
    // Starting the scene may have left sounds in the trace; clearing it leaves those of the two
    // fades for the check at the end.
    world.Trace().ClearCaptured();

    fade->HideScene();
    EXPECT_TRUE(fade->IsHidden());
    EXPECT_TRUE(fade->animator->GetBool("HideScene"));
    // The bool changes at once but the picture follows through the animator, so 0.6 s are stepped
    // for the transition to finish before the state name and the layer's alpha are read.
    world.StepSeconds(0.6);
    EXPECT_EQ(fade->animator->GetCurrentAnimatorStateInfo().name, "Hidden");
    EXPECT_EQ(layer->alpha, 1.0f);

    fade->RevealScene();
    EXPECT_FALSE(fade->IsHidden());
    world.StepSeconds(0.6);
    EXPECT_EQ(fade->animator->GetCurrentAnimatorStateInfo().name, "Revealed");
    EXPECT_EQ(layer->alpha, 0.0f);

    std::vector<std::string> clips;
    for (const auto& r : world.Trace().OfKind("sound"))
        if (r["op"] == "oneshot") clips.push_back(r.value("type", ""));
    EXPECT_EQ(clips, (std::vector<std::string>{"UI_ScreenFadeIn", "UI_ScreenFadeOut"}));
}

TEST_F(GameScreensKit, TheMessageTemplateShowsOneOfTheDesignersCongratulations) {
    Start();
    game::MessageUI* banner = game::UIManager::Instance()->ShowMessageUI(game::MessageUIType::congrats);
    ASSERT_NE(banner, nullptr);
    ASSERT_FALSE(banner->perfectTextOptions.empty());
    const std::string shown = banner->messageText->text();
    // Any of the designer's texts may be picked, so the check is for membership in the list and
    // not for one particular text.
    EXPECT_NE(std::find(banner->perfectTextOptions.begin(), banner->perfectTextOptions.end(), shown),
              banner->perfectTextOptions.end())
        << shown;
    const eng::Handle<game::MessageUI> alive = banner;
    world.StepSeconds(3.0);
    EXPECT_FALSE(alive);
}

TEST_F(GameScreensKit, AButtonWithTheHapticWidgetPlaysTheClickHapticWhileEnabled) {
    Start();
    eng::GameObject* object = world.CreateObject("Button");
    object->SetActive(false);
    auto* button = object->AddComponent<eng::ui::Button>();
    auto* haptic = object->AddComponent<game::HapticFeedbackOnClick>();
    // Activating after both components are added lets the haptic widget find the button whichever
    // of them is enabled first.
    object->SetActive(true);
    world.Haptics().Clear();
    button->Click();
    EXPECT_EQ(world.Haptics().Played(), std::vector<eng::HapticPreset>{eng::HapticPreset::Selection});
    haptic->SetEnabled(false);
    button->Click();
    // The list still holds the first click's haptic, so a size of 1 means the second click, made
    // with the widget disabled, added nothing.
    EXPECT_EQ(world.Haptics().Played().size(), 1u);
}

TEST_F(GameScreensKit, ThePunchingMachinesRewardedRetryShowsTheLoadingIconWhileNoVideoIsReady) {
    Start();
    game::ButtonLoadingIcon* icon = nullptr;
    // The search includes inactive objects because the retry offer is still closed, and picks by
    // name since other buttons may carry the same component.
    for (game::ButtonLoadingIcon* found : world.FindObjectsOfType<game::ButtonLoadingIcon>(true))
        if (found->name() == "MaxPowerRVButton") icon = found;
    ASSERT_NE(icon, nullptr);
    icon->transform()->parent()->gameObject()->SetActive(true);  // the retry offer opens
    world.StepFrame(support::kFrame);
    EXPECT_TRUE(icon->loadingIcon->gameObject()->activeSelf());
    EXPECT_FALSE(icon->rvIcon->gameObject()->activeSelf());
}

}  // namespace
}  // namespace gametest
