/*
 * Drives a scene-wide singleton through creation, lookup, destruction and scene loads, with a
 * small component that counts how often its creation goes through. Objects are made in a test
 * world, then found through Instance(), which warns when nothing is there, or the quiet
 * InstanceIfPresent(), while Exists() tells whether an instance is already cached. The cache
 * outlives single calls, so the order of lookups within a test matters: a lookup fills it,
 * creation alone does not. Warning counts add up over a test's world.
 */
#include "kit/SceneSingleton.h"

#include <gtest/gtest.h>

#include <vector>

#include "eng/testing/TestWorld.h"

namespace {

class Probe : public kit::SceneSingleton<Probe> {
public:
    int created = 0;

protected:
    // The base check runs first because it may destroy this object as a duplicate. The IsAlive()
    // test then keeps a rejected probe from counting, so created is 1 only on a survivor.
    void OnCreate() override {
        SceneSingleton::OnCreate();
        if (!IsAlive()) return;
        ++created;
    }
};

// A screen that specialises a manager is still found as the manager.
class DerivedProbe : public Probe {};

// Instance() logs this when it finds nothing. The tests that expect a count of 0 prove that the
// quiet lookup stays silent.
constexpr const char* kMissing =
    "Could not find [Probe] Singleton! Make sure one is present in your game before using it!";

struct SceneSingletonTest : ::testing::Test {
    eng::testing::World world;
};

// Both components are added inside one Instantiate call, so each exists before either creation
// check runs. ProbeA's check then sees ProbeB and gives way, and ProbeB's check finds no rival
// left.
TEST_F(SceneSingletonTest, OfTwoObjectsCreatedTogetherTheFirstDestroysItselfAtCreation) {
    eng::Handle<Probe> first, second;
    world.Instantiate([&] {
        first = world.CreateObject("ProbeA")->AddComponent<Probe>();
        second = world.CreateObject("ProbeB")->AddComponent<Probe>();
        return 0;
    });

    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->created, 1);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "ProbeA - Instance already created!"), 1);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "ProbeB - Instance already created!"), 0);
    EXPECT_EQ(world.Find("ProbeA"), nullptr);
    EXPECT_FALSE(Probe::Exists());  // the creation check never fills the cache
    EXPECT_EQ(Probe::Instance(), second.Get());
    EXPECT_TRUE(Probe::Exists());
}

TEST_F(SceneSingletonTest, ALaterDuplicateLeavesTheCachedInstanceInPlace) {
    Probe* kept = world.CreateObject("Kept")->AddComponent<Probe>();
    ASSERT_EQ(Probe::Instance(), kept);
    // A handle rather than a raw pointer, since the duplicate is already destroyed when
    // AddComponent returns and the handle then tests false.
    eng::Handle<Probe> late = world.CreateObject("Late")->AddComponent<Probe>();

    EXPECT_FALSE(late);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "Late - Instance already created!"), 1);
    EXPECT_EQ(Probe::Instance(), kept);
}

TEST_F(SceneSingletonTest, AMissingInstanceWarnsAndADestroyedOneCountsAsAbsent) {
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, kMissing), 1);

    eng::GameObject* object = world.CreateObject("Probe");
    object->AddComponent<Probe>();
    ASSERT_NE(Probe::Instance(), nullptr);
    world.Destroy(object);
    // Destroy takes effect with the frame, so the step must come before the lookups that expect
    // nothing. The second miss brings the warning count from 1 to 2.
    world.StepFrame(1.0f / 60);

    EXPECT_FALSE(Probe::Exists());
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, kMissing), 2);
}

TEST_F(SceneSingletonTest, AnInactiveObjectIsNotFound) {
    eng::GameObject* object = world.CreateObject("Hidden");
    object->AddComponent<Probe>();
    object->SetActive(false);
    EXPECT_EQ(Probe::Instance(), nullptr);
}

TEST_F(SceneSingletonTest, TheQuietLookupFindsASubclassSkipsTheInactiveAndTakesOverWhenTheCachedOneGoes) {
    EXPECT_EQ(Probe::InstanceIfPresent(), nullptr);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, kMissing), 0);

    eng::GameObject* hidden = world.CreateObject("Hidden");
    hidden->SetActive(false);
    Probe* waiting = hidden->AddComponent<DerivedProbe>();
    eng::GameObject* shown = world.CreateObject("Shown");
    Probe* derived = shown->AddComponent<DerivedProbe>();
    EXPECT_EQ(Probe::InstanceIfPresent(), derived);

    // Once the cached one is gone, the next active one in creation order serves.
    world.DestroyImmediate(shown);
    // The remaining probe is still inactive, so the lookup yields null instead of falling back to
    // it.
    EXPECT_EQ(Probe::InstanceIfPresent(), nullptr);
    hidden->SetActive(true);
    // Activation must not reject this probe as a duplicate, as the other one is already gone.
    ASSERT_TRUE(waiting->IsAlive());
    EXPECT_EQ(Probe::InstanceIfPresent(), waiting);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, kMissing), 0);
}

// A scene built ahead of its activation finds its own instance while it builds, but until the activation nothing
// else does, not even through the cache its lookup filled.
TEST_F(SceneSingletonTest, ABuildAheadFindsItsInstanceButNothingElseDoesUntilTheActivation) {
    Probe* built = nullptr;
    Probe* foundInBuild = nullptr;
    world.RegisterScene("Splash", [](eng::Scene&) {});
    const int game = world.RegisterScene("Game", [&](eng::Scene& scene) {
        built = scene.CreateObject("Probe")->AddComponent<Probe>();
        foundInBuild = Probe::Instance();
    });
    world.LoadSceneNow(0);
    const auto op = world.LoadSceneAsync(game);
    world.StepFrames(8);  // built at the end of the eighth loading frame
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(foundInBuild, built);
    // Instance() ran during the build, yet the probe stays hidden from outside until the next
    // frame activates the scene.
    EXPECT_FALSE(Probe::Exists());
    EXPECT_EQ(Probe::InstanceIfPresent(), nullptr);

    world.StepFrame(1.0f / 60);
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(Probe::Exists());
    EXPECT_EQ(Probe::Instance(), built);
    EXPECT_EQ(built->created, 1);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, kMissing), 0);
}

// A scene that loads itself again: its build ahead finds the instance it makes, not the one of the scene it
// replaces, which stays the instance until the activation.
TEST_F(SceneSingletonTest, AReloadBuiltAheadFindsItsOwnInstanceNotTheOneItReplaces) {
    // Each build appends one entry to both lists: index 0 is the scene loaded at once, index 1 the
    // one built ahead. Equal lists mean that each build found its own probe.
    std::vector<Probe*> made, found;
    const int game = world.RegisterScene("Game", [&](eng::Scene& scene) {
        made.push_back(scene.CreateObject("Probe")->AddComponent<Probe>());
        found.push_back(Probe::Instance());
    });
    world.LoadSceneNow(game);
    world.StepFrame(1.0f / 60);
    const auto op = world.LoadSceneAsync(game);
    world.StepFrames(8);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(found, made);
    EXPECT_EQ(Probe::Instance(), made[0]);

    world.StepFrame(1.0f / 60);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(Probe::Instance(), made[1]);
    EXPECT_EQ(made[1]->created, 1);
    // Old and new probe exist side by side during the build ahead, and neither is taken for a
    // duplicate.
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, "Probe - Instance already created!"), 0);
}

// A plain TEST, because the first world must end before the second begins. The lookup inside the
// block fills the cache, so the later checks show that nothing cached carries over.
TEST(SceneSingletonWorlds, AFreshWorldStartsWithoutInstances) {
    {
        eng::testing::World first;
        first.CreateObject("Probe")->AddComponent<Probe>();
        ASSERT_NE(Probe::InstanceIfPresent(), nullptr);
    }
    eng::testing::World second;
    EXPECT_EQ(Probe::InstanceIfPresent(), nullptr);
    EXPECT_FALSE(Probe::Exists());
}

}  // namespace
