/*
 * Checks when PopupWatch reports a popup as holding up the run, using a real force-internet popup
 * in a test world. Watched opens the popup and then alternates world frames with Follow, so the
 * watch learns of each change frame by frame. Held is asked on both sides of the ten-second limit.
 */
#include "app/PopupWatch.h"

#include <gtest/gtest.h>

#include <memory>

#include "eng/testing/TestWorld.h"
#include "meta/forceinternet/UIForceInternetPopup.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60;

// A popup open from the first frame; the watch follows it frame by frame.
struct Watched {
    // The world is declared first and so destroyed last; popup and close are plain pointers to
    // objects created in it.
    eng::testing::World world;
    meta::UIForceInternetPopup* popup = nullptr;
    eng::GameObject* close = nullptr;
    PopupWatch watch{10.0};

    explicit Watched(bool forced) {
        auto config = std::make_shared<meta::DefaultForceInternetPopupConfig>();
        config->enabled = true;
        config->forceStableConnection = forced;
        // Config, content and close button are all set inside this callback, before the first
        // frame is stepped. The returned 0 is not used.
        world.Instantiate([&] {
            eng::GameObject* object = world.CreateObject("UIForceInternetPopup");
            popup = object->AddComponent<meta::UIForceInternetPopup>();
            popup->config = config;
            eng::GameObject* content = world.CreateObject("Content", object->transform());
            popup->content.push_back(content);
            close = world.CreateObject("CloseButton", content->transform());
            popup->closeButton = close;
            return 0;
        });
        world.StepFrame(kFrame);
        popup->OnEnteredLevel(2);
    }
    // Rounds up to whole frames: 9.5 seconds take 570 steps.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            world.StepFrame(kFrame);
            watch.Follow(world);
        }
    }
};

TEST(PopupWatch, OnlyAPopupWithNoWayOutEndsTheRunPastTheLimit) {
    const struct {
        const char* name;
        bool forced;    // no close button
        bool goOnline;  // the device comes back
        bool held;
    } cases[] = {
        {"forced, offline", true, false, true},
        {"a close button shown", false, false, false},
        {"back online", true, true, false},
    };
    for (const auto& c : cases) {
        Watched w(c.forced);
        ASSERT_TRUE(w.popup->IsOpened()) << c.name;
        if (c.goOnline) w.world.SetInternetReachable(true);
        // At 9.5 seconds even the forced popup must not be reported yet; one second more brings
        // the total to 10.5 and past the limit.
        w.Run(9.5);
        EXPECT_FALSE(w.watch.Held(w.world)) << c.name;
        w.Run(1.0);
        const auto held = w.watch.Held(w.world);
        EXPECT_EQ(held.has_value(), c.held) << c.name;
        if (held) {
            EXPECT_EQ(held->remoteSwitch, "FORCEINTERNET_ENABLED");
            EXPECT_NE(held->popup.find("force-internet popup"), std::string::npos);
            EXPECT_GT(held->seconds, 10.0);
        }
    }
}

TEST(PopupWatch, AClosedPopupStartsTheCountAgain) {
    Watched w(true);
    // The two stretches of 8 seconds add up to 16, so the check after the second fails if closing
    // did not reset the count. The second between them lets Follow see the popup closed. Three
    // more seconds make 11 since it reopened, which is over the limit.
    w.Run(8.0);
    w.popup->Close();
    w.Run(1.0);
    w.popup->CheckInternet();
    ASSERT_TRUE(w.popup->IsOpened());
    w.Run(8.0);
    EXPECT_FALSE(w.watch.Held(w.world));
    w.Run(3.0);
    EXPECT_TRUE(w.watch.Held(w.world));
}

}  // namespace
}  // namespace app
