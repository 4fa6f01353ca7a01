/*
 * Drives the haptic, analytics, particle and message services inside a running game scene and
 * checks what they leave behind in the test world. The haptics and analytics checks are
 * table-driven: a row pairs a call with its expected output, and the test empties the world's
 * record, makes the call and compares the result. The effect tests build objects from small
 * lambdas, let world time pass and watch handles to see which objects are gone. Start() has to
 * come before a service's Instance() is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/records/GameResources.h"
#include "game/screens/MessageUI.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/HapticManager.h"
#include "game/services/VFXManager.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using eng::HapticPreset;
using game::HapticManager;
using Feedback = support::GameSceneTest;

// ---------------------------------------------------------------- haptics

struct HapticCase {
    const char* name;
    // A pointer to a member function lets one loop fire a different trigger per row on the same
    // manager.
    void (HapticManager::*trigger)();
    HapticPreset preset;
};

const HapticCase kHaptics[] = {
    {"ButtonClicked", &HapticManager::TriggerButtonClicked, HapticPreset::Selection},
    {"Success", &HapticManager::TriggerSuccess, HapticPreset::Success},
    {"Failure", &HapticManager::TriggerFailure, HapticPreset::Failure},
    {"GoodFeedback", &HapticManager::TriggerGoodFeedback, HapticPreset::LightImpact},
    {"BadFeedback", &HapticManager::TriggerBadFeedback, HapticPreset::MediumImpact},
    {"CollectableCollected", &HapticManager::TriggerCollectableCollected, HapticPreset::Selection},
    {"LandFeedback", &HapticManager::TriggerLandFeedback, HapticPreset::HeavyImpact},
    {"FootstepFeedback", &HapticManager::TriggerFootstepFeedback, HapticPreset::Selection},
};

TEST_F(Feedback, EveryFeedbackKindPlaysItsPresetAndNoneWhileHapticsAreOff) {
    Start();
    HapticManager& haptics = *HapticManager::Instance();
    for (const HapticCase& c : kHaptics) {
        world.Haptics().Clear();
        // Switched on again for each row, because the row before left haptics off.
        haptics.hapticOn = true;
        (haptics.*c.trigger)();
        // The whole list is compared, so a trigger that plays its preset twice or adds a second
        // one fails as well.
        EXPECT_EQ(world.Haptics().Played(), std::vector<HapticPreset>{c.preset}) << c.name;
        haptics.hapticOn = false;
        (haptics.*c.trigger)();
        // The list is not cleared between the two calls. The single entry from the first call must
        // still stand alone, which shows that the second call added nothing.
        EXPECT_EQ(world.Haptics().Played(), std::vector<HapticPreset>{c.preset}) << c.name << " while off";
    }
}

// ---------------------------------------------------------------- analytics

struct AnalyticsCase {
    const char* name;
    // Captureless lambdas convert to this plain function pointer, so rows that pass different
    // arguments share one type.
    void (*send)(game::AnalyticsManager&);
    eng::Json expected;  // the trace record without "frame", "time", "kind" and "category"
};

const AnalyticsCase kAnalytics[] = {
    {"LevelStarted",
     [](game::AnalyticsManager& a) { a.OnGameStarted(); },
     {{"event", "level_started"}, {"level_id", 3}}},
    {"FellOffTheTrack",
     [](game::AnalyticsManager& a) { a.OnGameOverMoment(game::GameOverMoment::Before_EOL); },
     {{"event", "level_failed"}, {"level_id", 3}, {"reason", "Before_EOL"}, {"percent_completed", nullptr}}},
    {"LostTheFinish",
     [](game::AnalyticsManager& a) { a.OnGameOverMoment(game::GameOverMoment::During_EOL); },
     {{"event", "level_failed"}, {"level_id", 3}, {"reason", "During_EOL"}, {"percent_completed", nullptr}}},
    {"LevelCompleted",
     [](game::AnalyticsManager& a) { a.OnGameWon(); },
     {{"event", "level_completed"}, {"level_id", 3}}},
    {"HeroUnlocked",
     [](game::AnalyticsManager& a) { a.NewHeroUnlocked(game::Characters::Granock); },
     {{"event", "Characters:Unlocked:Granock"},
      {"event_name", "Characters:Unlocked:Granock"},
      {"dimensions", {{"key1", "level_3"}}}}},
    {"ItemUnlocked",
     [](game::AnalyticsManager& a) { a.NewItemUnlocked(game::ItemID::Hand_Axe); },
     {{"event", "Items:Unlocked:Hand_Axe"},
      {"event_name", "Items:Unlocked:Hand_Axe"},
      {"dimensions", {{"key1", "level_3"}}}}},
    {"FirstPowerUpgrade",
     [](game::AnalyticsManager& a) { a.UpgradeBought("Power", 1); },
     {{"event", "Upgrades:Buy:Power:1"},
      {"event_name", "Upgrades:Buy:Power:1"},
      {"dimensions", {{"key1", "level_3"}}}}},
};

// GameSceneTest is already a gtest fixture, so only the parameter interface is added.
// TestWithParam would bring in a second testing::Test base.
struct AnalyticsEvents : support::GameSceneTest, ::testing::WithParamInterface<AnalyticsCase> {};

TEST_P(AnalyticsEvents, CarryTheOneBasedLevel) {
    const AnalyticsCase& c = GetParam();
    Start();
    // Index 2 is the third level, which the table expects as level_id 3 and as level_3.
    Levels().SetCurrentLevelIndex(2);
    game::AnalyticsManager& analytics = *game::AnalyticsManager::Instance();
    analytics.OnGameStarted();  // the level the others report
    // Drops the record of the call above and what the scene start traced, so the count below
    // covers the row's own event.
    world.Trace().ClearCaptured();

    c.send(analytics);

    const auto records = world.Trace().OfKind("analytics");
    // Stops here on an empty list, since front() needs at least one record.
    ASSERT_EQ(records.size(), 1u);
    eng::Json sent = records.front();
    // The table leaves these four fields out. Any other field the record has beyond the expected
    // ones still makes the comparison fail.
    for (const char* key : {"frame", "time", "kind", "category"}) sent.erase(key);
    EXPECT_EQ(sent, c.expected) << sent.dump();
}

// The row name becomes part of the test name, so it must be unique in the table and use letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, AnalyticsEvents, ::testing::ValuesIn(kAnalytics),
                         [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------- particle effects

TEST_F(Feedback, OneShotEffectsGoAwayAfterTwoSecondsAndPersistentOnesStay) {
    Start();
    game::VFXManager& vfx = *game::VFXManager::Instance();
    eng::GameObject* holder = world.CreateObject("Holder");
    holder->transform()->SetPosition({10, 0, 0});
    const kit::ObjectTemplate spark = [] { return eng::World::Current().CreateObject("Spark"); };

    // Handles are kept instead of raw pointers because they test false once the object is
    // destroyed, which the checks after each time step rely on.
    eng::Handle<eng::GameObject> shot = vfx.SpawnParticle(spark, {1, 2, 3});
    eng::Handle<eng::GameObject> held =
        vfx.SpawnParticle(spark, {11, 0, 0}, eng::Quaternion::Identity(), holder->transform());
    eng::Handle<eng::GameObject> kept =
        vfx.SpawnPersistentParticle(spark, {12, 0, 0}, eng::Quaternion::Identity(), holder->transform());

    ASSERT_TRUE(shot && held && kept);
    EXPECT_EQ(shot->transform()->parent(), vfx.transform());
    EXPECT_EQ(shot->transform()->position(), (eng::Vector3{1, 2, 3}));
    EXPECT_EQ(held->transform()->parent(), holder->transform());
    // Spawn positions are given in world space. With the holder at x = 10, a spawn at 11 is 1 in
    // the holder's space, and the persistent one at 12 is 2.
    EXPECT_EQ(held->transform()->localPosition(), (eng::Vector3{1, 0, 0}));
    EXPECT_EQ(kept->transform()->localPosition(), (eng::Vector3{2, 0, 0}));

    world.StepSeconds(1.9);
    EXPECT_TRUE(shot && held);
    // The steps add up to 1.9 and then 2.1 seconds, so the two checks bracket the two-second
    // lifetime without resting on the exact frame.
    world.StepSeconds(0.2);
    EXPECT_FALSE(shot);
    EXPECT_FALSE(held);
    world.StepSeconds(10);
    EXPECT_TRUE(kept);
}

TEST_F(Feedback, BannersAndConfettiAreCopiesOfTheSharedTemplates) {
    Start();
    game::GameResources* resources = game::GameResources::Instance();
    ASSERT_NE(resources, nullptr);
    resources->messageUI = [] {
        eng::GameObject* banner = eng::World::Current().CreateObject("Banner");
        // Made inactive so that the active check below shows ShowMessageUI switching its banner
        // on.
        banner->SetActive(false);
        banner->AddComponent<game::MessageUI>();
        return banner;
    };
    resources->confettiVFX = [] {
        eng::GameObject* confetti = eng::World::Current().CreateObject("Confetti");
        confetti->transform()->SetPosition({0, 4, 2});
        return confetti;
    };

    game::MessageUI* banner = game::UIManager::Instance()->ShowMessageUI(game::MessageUIType::congrats);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->gameObject()->activeInHierarchy());
    EXPECT_EQ(banner->transform()->parent()->gameObject(), world.FindWithTag("Canvas"));

    eng::Handle<eng::GameObject> confetti = game::VFXManager::Instance()->PopLevelPassedConfetti();
    ASSERT_TRUE(confetti);
    // Unlike a particle spawned without a parent, which hangs under the manager, the confetti is a
    // root object at the position its template set.
    EXPECT_EQ(confetti->transform()->parent(), nullptr);
    EXPECT_EQ(confetti->transform()->position(), (eng::Vector3{0, 4, 2}));
    // One copy per won level would pile up if it stayed for good.
    world.StepSeconds(game::VFXManager::kConfettiLifetime + 0.1);
    EXPECT_FALSE(confetti);
}

}  // namespace
}  // namespace gametest
