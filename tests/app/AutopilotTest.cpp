#include <gtest/gtest.h>

#include <map>

#include "app/Autopilot.h"
#include "eng/testing/TestWorld.h"

namespace app {
namespace {

constexpr float kDt = 1.0f / 60;

struct ButtonDef {
    const char* name;
    bool interactable = true;
};

// A scene of the given buttons; every press is written down by object name with its frame.
class AutopilotScene {
public:
    explicit AutopilotScene(std::vector<ButtonDef> defs) {
        world.RegisterScene("Buttons", [this, defs](eng::Scene& scene) {
            for (const ButtonDef& s : defs) {
                eng::GameObject* object = scene.CreateObject(s.name);
                auto* button = object->AddComponent<eng::ui::Button>();
                button->interactable = s.interactable;
                buttons[s.name] = button;
                button->onClick.Add([this, name = std::string(s.name)] {
                    presses.push_back({name, world.Time().frameCount});
                });
            }
        });
        world.LoadSceneNow(0);
    }
    // Frames as the runner plays them: a frame, then the autopilot looks at it.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.StepFrame(kDt);
            autopilot.Step(world);
        }
    }
    eng::ui::Button* Button(const char* name) { return buttons.at(name).Get(); }

    eng::testing::World world;
    Autopilot autopilot;
    std::map<std::string, eng::Handle<eng::ui::Button>> buttons;
    std::vector<std::pair<std::string, int64_t>> presses;
};

TEST(Autopilot, PressesTheMostPreferredAdvancingButtonAfterTheReactionTime) {
    struct Case {
        const char* what;
        std::vector<ButtonDef> buttons;
        const char* pressed;  // nullptr: nothing is pressed
    };
    const Case cases[] = {
        {"one play button", {{"PlayButton"}}, "PlayButton"},
        {"preference over creation order", {{"ClaimButton"}, {"SettingsButton"}, {"PlayButton"}}, "PlayButton"},
        {"second choice", {{"RestartButton"}, {"NextButton"}}, "NextButton"},
        {"a button that does not advance", {{"SettingsButton"}, {"ShopButton"}}, nullptr},
        {"not interactable", {{"PlayButton", false}, {"ClaimButton"}}, "ClaimButton"},
    };
    // First seen after frame 1 (t = 1/60); 0.6 s later is the end of frame 37, and the tap lands in frame 38.
    constexpr int kPressFrame = 38;
    for (const Case& c : cases) {
        AutopilotScene scene(c.buttons);
        scene.Play(kPressFrame - 1);
        EXPECT_TRUE(scene.presses.empty()) << c.what << ": pressed before the reaction time";
        scene.Play(1);
        if (!c.pressed) {
            scene.Play(600);
            EXPECT_TRUE(scene.presses.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(scene.presses.size(), 1u) << c.what;
        EXPECT_EQ(scene.presses[0].first, c.pressed) << c.what;
        EXPECT_EQ(scene.presses[0].second, kPressFrame) << c.what;
    }
}

TEST(Autopilot, ReadsTheScreenAfreshAfterEachPressAndWhenAButtonReturns) {
    using Press = std::pair<std::string, int64_t>;
    AutopilotScene scene({{"PlayButton"}, {"ClaimButton"}});
    scene.Play(38);
    ASSERT_EQ(scene.presses, (std::vector<Press>{{"PlayButton", 38}}));
    scene.Button("PlayButton")->gameObject()->SetActive(false);  // its screen went away
    // The claim button was in view all along, but the press changed the screen: a whole reaction time again,
    // counted from frame 38, the first look after the press.
    scene.Play(36);
    EXPECT_EQ(scene.presses.size(), 1u);
    scene.Play(1);
    ASSERT_EQ(scene.presses.back(), (Press{"ClaimButton", 75}));

    // Play is seen again from frame 76; a moment unpressable at frame 96 restarts the count at frame 97.
    scene.Button("ClaimButton")->gameObject()->SetActive(false);
    scene.Button("PlayButton")->gameObject()->SetActive(true);
    scene.Play(20);
    scene.Button("PlayButton")->interactable = false;
    scene.Play(1);
    scene.Button("PlayButton")->interactable = true;
    scene.Play(37);
    EXPECT_EQ(scene.presses.size(), 2u) << "pressed on the count from before it went unpressable";
    scene.Play(1);
    EXPECT_EQ(scene.presses.back(), (Press{"PlayButton", 134}));
}

TEST(Autopilot, ATapOnAButtonThatWentAwayMeanwhileDoesNothing) {
    AutopilotScene scene({{"PlayButton"}});
    scene.Play(37);  // the tap is on its way
    scene.world.DestroyImmediate(scene.Button("PlayButton")->gameObject());
    scene.Play(2);
    EXPECT_TRUE(scene.presses.empty());
}

}  // namespace
}  // namespace app
