#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Autopilot.h"
#include "app/autopilot/TapRhythm.h"
#include "eng/testing/TestWorld.h"
#include "game/city/CityActors.h"
#include "game/economy/BoostedStartManager.h"
#include "game/flow/GameManager.h"
#include "game/kit/EGamePhase.h"
#include "game/meta/CityBuilderManager.h"
#include "game/screens/LevelSuccessUI.h"
#include "game/services/AdManager.h"
#include "support/FakeAdBridge.h"

namespace app {
namespace {

// A button of the screen: its object's name and the name of the object it stands in (none: the scene's root).
struct ButtonDef {
    const char* name;
    const char* parent = nullptr;
};

// Where the game's phase machine stands, when the screen needs one.
enum class Phase { None, Menu, LevelSuccess };

// A screen of named buttons that stay up whatever is pressed, the game's ad facade over a fake bridge with a video
// ready, and the game's phase machine when the screen needs one: in the menu for the menu's errands, on the level's
// success for its screen (a `LevelSuccessUI` whose wheel panel is the object "WheelMulty"). Buttons in "CityCanvas"
// stand in the city's canvas, with its avatar shown and nothing to build. Every press is written down
// by name with the unscaled time it landed and whether it landed inside the autopilot's look (rather than in a frame,
// as the platform delivers a touch).
struct Screen {
    Screen(int32_t seed, std::vector<ButtonDef> defs, Phase phase) : autopilot(seed) {
        world.RegisterScene("Screen", [this, defs, phase](eng::Scene& scene) {
            if (phase != Phase::None) scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
            ads = scene.CreateObject("AdManager")->AddComponent<game::AdManager>();
            std::map<std::string, eng::GameObject*> parents;
            for (const ButtonDef& def : defs) {
                eng::Transform* parent = nullptr;
                if (def.parent) {
                    eng::GameObject*& p = parents[def.parent];
                    if (!p) p = scene.CreateObject(def.parent);
                    parent = p->transform();
                }
                auto* button = scene.CreateObject(def.name, parent)->AddComponent<eng::ui::Button>();
                button->onClick.Add([this, name = std::string(def.name)] {
                    presses.push_back({name, world.Time().unscaledTime, looking});
                });
            }
            if (const auto popup = parents.find("BoostedStartPopUp"); popup != parents.end())
                scene.CreateObject("BoostedStartManager")
                    ->AddComponent<game::BoostedStartManager>()
                    ->boostedStartPopUp = eng::Handle<eng::GameObject>(popup->second);
            if (const auto canvas = parents.find("CityCanvas"); canvas != parents.end()) {
                auto* city = scene.CreateObject("CityBuilderManager")->AddComponent<game::CityBuilderManager>();
                city->cityBuilderCanvas = eng::Handle<eng::GameObject>(canvas->second);
                city->playerCityBuilder = eng::Handle<game::PlayerCityBuilder>(
                    scene.CreateObject("Avatar")->AddComponent<game::PlayerCityBuilder>());
            }
            if (const auto wheel = parents.find("WheelMulty"); wheel != parents.end()) {
                scene.CreateObject("LevelSuccessUI")->AddComponent<game::LevelSuccessUI>()->wheelMultyUI =
                    eng::Handle<eng::GameObject>(wheel->second);
                wheelPanel = wheel->second;
            }
        });
        world.LoadSceneNow(0);
        if (phase == Phase::LevelSuccess) {
            // The phase machine starts (in the menu) with the scene's first frame.
            world.StepFrame(1.0f / 60);
            game::GameManager::Instance()->ChangeState(game::EGamePhase::LevelSuccess);
        }
        bridge = support::FakeAds(*ads);
        bridge->rewarded = true;
    }
    void Play(float seconds, float dt) {
        for (int i = 0; i < static_cast<int>(seconds / dt + 0.5f); ++i) {
            world.StepFrame(dt);
            // The wheel stays offered (the screen's own progress would hide it without the rest of the game).
            if (wheelPanel) wheelPanel->SetActive(true);
            looking = true;
            autopilot.Step(world);
            looking = false;
        }
    }

    struct Pressed {
        std::string name;
        double at;
        bool inLook;
    };
    eng::testing::World world;
    Autopilot autopilot;
    game::AdManager* ads = nullptr;
    std::shared_ptr<support::FakeAdBridge> bridge;
    std::vector<Pressed> presses;
    bool looking = false;
    eng::GameObject* wheelPanel = nullptr;
};

// Every kind of press: beside another answer that is due at the same look (the no-ads panel's close, the offer's
// decline), two presses never land closer than a person's tap interval, and each lands in a frame after the look
// that decided it.
struct PressCase {
    const char* kind;
    // The press of the kind, pressed under some of the seeds at least.
    const char* press;
    std::vector<ButtonDef> buttons;
    Phase phase = Phase::None;
};

class AutopilotPressRhythm : public ::testing::TestWithParam<PressCase> {};

TEST_P(AutopilotPressRhythm, NoTwoPressesCloserThanATapIntervalAndEachLandsInTheNextFrame) {
    const PressCase& c = GetParam();
    int pressed = 0;
    for (int32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(std::string(c.kind) + ", seed " + std::to_string(seed));
        Screen screen(seed, c.buttons, c.phase);
        // Long enough for the boosted start's second press, after a video that gave no result.
        screen.Play(7, 1.0f / 60);
        if (c.phase != Phase::None) {
            ASSERT_EQ(game::GameManager::Instance()->GetState(),
                      c.phase == Phase::Menu ? game::EGamePhase::Menu : game::EGamePhase::LevelSuccess);
        }
        ASSERT_GE(screen.presses.size(), 2u);
        for (size_t i = 0; i < screen.presses.size(); ++i) {
            const Screen::Pressed& p = screen.presses[i];
            EXPECT_FALSE(p.inLook) << p.name << " pressed inside the look at " << p.at;
            pressed += p.name == c.press;
            if (i == 0) continue;
            const Screen::Pressed& before = screen.presses[i - 1];
            EXPECT_GE(p.at - before.at, Autopilot::kMinTapSeconds - 1e-6)
                << before.name << " at " << before.at << ", then " << p.name << " at " << p.at;
        }
    }
    EXPECT_GT(pressed, 0) << c.press << " never pressed";
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutopilotPressRhythm,
    ::testing::Values(PressCase{"advancing button", "ContinueButton", {{"ContinueButton"}, {"NoAdsCloseButton"}}},
                      PressCase{"offer answer",
                                "NoThanksButton",
                                {{"NoAdsCloseButton"}, {"NoThanksButton", "Offer"}, {"WatchButton", "Offer"}}},
                      PressCase{"city proposal", "GoToCityButton", {{"GoToCityButton"}, {"NoAdsCloseButton"}}},
                      PressCase{"boosted start",
                                "BoostedStartButton",
                                {{"BoostedStartButton", "BoostedStartPopUp"}, {"NoThanksButton", "BoostedStartPopUp"}}},
                      PressCase{"daily double offer",
                                "NoThanksButton",
                                {{"CloseButton", "DailyRewardsCanvas"},
                                 {"NoThanksButton", "DoubleRewardsRvProposal"},
                                 {"DoubleRewardsButton", "DoubleRewardsRvProposal"}},
                                Phase::Menu},
                      PressCase{
                          "city leave", "LeaveCityButton", {{"LeaveCityButton", "CityCanvas"}, {"NoAdsCloseButton"}}},
                      PressCase{"level success wheel",
                                "MultiplyButton",
                                {{"NextButton"}, {"MultiplyButton", "WheelMulty"}},
                                Phase::LevelSuccess}),
    [](const ::testing::TestParamInfo<PressCase>& param) {
        std::string name;
        for (const char* k = param.param.kind; *k; ++k)
            if (*k != ' ') name += *k;
        return name;
    });

// The daily rewards' double offer is decided once per offer shown: a look more or less before the press (the same
// screen looked at 60 or 30 times a second) gives the same answer for the same seed.
TEST(AutopilotDailyOffer, DecidesTheDoubleOfferOnceWhateverTheNumberOfLooksBeforeThePress) {
    const std::vector<ButtonDef> panel = {{"CloseButton", "DailyRewardsCanvas"},
                                          {"NoThanksButton", "DoubleRewardsRvProposal"},
                                          {"DoubleRewardsButton", "DoubleRewardsRvProposal"}};
    int watched = 0;
    for (int32_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::string first[2];
        for (int rate = 0; rate < 2; ++rate) {
            Screen screen(seed, panel, Phase::Menu);
            screen.Play(1, rate == 0 ? 1.0f / 60 : 1.0f / 30);
            ASSERT_FALSE(screen.presses.empty());
            first[rate] = screen.presses.front().name;
        }
        EXPECT_EQ(first[0], first[1]);
        watched += first[0] == "DoubleRewardsButton";
    }
    // Both answers come up.
    EXPECT_GT(watched, 0);
    EXPECT_LT(watched, 16);
}

// The runs of taps of a finish, a fight and the punching machine keep their own pace and the interval every tap
// shares: a button pressed (as `Autopilot::Press` does, once rested) shortly before a run's tap is due puts that tap
// off, and the run's taps count for the next press. Looks at 60 a second, the presses half a second apart.
TEST(AutopilotTapRuns, KeepTheSharedTapIntervalBesideButtonPresses) {
    using Tapping = TapRhythm::Tapping;
    for (const Tapping kind : {Tapping::Charge, Tapping::Fight, Tapping::Machine}) {
        int putOff = 0;
        for (int32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kind)) + ", seed " + std::to_string(seed));
            TapRhythm rhythm(seed);
            std::vector<std::pair<double, bool>> taps;  // when, and whether it was the run's
            for (int frame = 0; frame < 4 * 60; ++frame) {
                const double now = frame / 60.0;
                if (frame % 30 == 29 && rhythm.Rested(now)) {
                    rhythm.Tapped(now);
                    taps.emplace_back(now, false);
                }
                if (rhythm.TapDueFor(kind, now)) {
                    rhythm.TappedFor(kind, now);
                    taps.emplace_back(now, true);
                }
            }
            ASSERT_GE(taps.size(), 10u);
            for (size_t i = 1; i < taps.size(); ++i) {
                EXPECT_GE(taps[i].first - taps[i - 1].first, TapRhythm::kMinTapSeconds - 1e-6)
                    << (taps[i - 1].second ? "run tap" : "press") << " at " << taps[i - 1].first << ", then "
                    << (taps[i].second ? "run tap" : "press") << " at " << taps[i].first;
                putOff += !taps[i - 1].second && taps[i].second;
            }
        }
        EXPECT_GT(putOff, 0) << "no run tap ever followed a press";
    }
}

}  // namespace
}  // namespace app
