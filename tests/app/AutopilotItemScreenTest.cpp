#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Autopilot.h"
#include "app/AutopilotStage.h"
#include "eng/testing/TestWorld.h"
#include "eng/ui/Canvas.h"
#include "game/screens/UIRandomItemUnlock.h"
#include "game/services/AdManager.h"
#include "support/FakeAdBridge.h"

namespace app {
namespace {

constexpr float kDt = testing::AutopilotStage::kDt;

// The new-item screen over a menu's play button and a keys offer with a video ready (an offer the autopilot times
// from when it first saw it); every press is written down by name with the unscaled time it landed.
struct ItemScreen : testing::AutopilotStage {
    explicit ItemScreen(int32_t seed) : AutopilotStage(seed) {
        world.RegisterScene("Menu", [this](eng::Scene& scene) {
            AddAds(scene);
            for (const char* name : {"PlayButton", "Get3KeysButton"}) AddRecordedButton(scene, name);
            eng::GameObject* object = scene.CreateObject("UIRandomItemUnlock");
            screen = object->AddComponent<game::UIRandomItemUnlock>();
            auto* canvas = object->AddComponent<eng::ui::Canvas>();
            canvas->SetEnabled(false);
            screen->screen = canvas;
            auto* close = scene.CreateObject("CloseButton", object->transform())->AddComponent<eng::ui::Button>();
            close->onClick.Add<&game::UIRandomItemUnlock::CloseOnClick>(screen);
            Record(*close, "CloseButton");
            object->SetActive(false);
        });
        Load(true);
    }

    game::UIRandomItemUnlock* screen = nullptr;
};

// The screen shows its canvas 0.2 s after it comes up; the player reads it, closes it, and only then reaches the
// menu behind it, a reaction time later, even for an offer that was in view before the screen came.
TEST(AutopilotItemScreen, ClosesTheNewItemScreenAfterReadingItAndPressesNothingBehindIt) {
    for (int32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        ItemScreen s(seed);
        s.Play(0.1f);
        const double shown = s.world.Time().unscaledTime;
        s.screen->ShowWithDelay();
        s.Play(3.0f);
        ASSERT_GE(s.presses.size(), 2u);
        EXPECT_EQ(s.presses[0].first, "CloseButton");
        const double read = s.presses[0].second - (shown + 0.2);
        EXPECT_GE(read, Autopilot::kPopupReadMin - 1e-6);
        EXPECT_LE(read, Autopilot::kPopupReadMax + 2 * kDt);
        EXPECT_FALSE(s.screen->gameObject()->activeSelf());
        std::vector<std::string> after;
        for (size_t i = 1; i < s.presses.size(); ++i) {
            after.push_back(s.presses[i].first);
            EXPECT_GE(s.presses[i].second - s.presses[0].second, Autopilot::kReactionSeconds - 1e-6)
                << s.presses[i].first;
        }
        EXPECT_NE(std::find(after.begin(), after.end(), "Get3KeysButton"), after.end());
    }
}

}  // namespace
}  // namespace app
