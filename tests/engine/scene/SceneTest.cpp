/*
 * Checks how scenes are listed, loaded and replaced, and how tags compare. The fixture registers
 * two scenes for each test, Splash at index 0 and Game at index 1, each holding one probe that
 * journals the frame it was created in. Loads take three paths: at once between frames, in the
 * next frame, or asynchronously over several frames with activation held back on request. The
 * journal then shows the old scene torn down before the new one's objects are created.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/support/ProbeTest.h"

namespace enginetest {
namespace {

using Journal = Probe::Journal;

class SceneTest : public ProbeTest {
protected:
    SceneTest() {
        for (const char* name : {"Splash", "Game"})
            world.RegisterScene(name, [this, name](eng::Scene& scene) {
                MakeProbe(scene, std::string(name) + "Object")->onCreate = [](Probe& p) {
                    p.Note("frame " + std::to_string(eng::Time::FrameCount()));
                };
            });
    }
};

// Interned tags answer as the names they stand for, through a change of tag.
TEST_F(SceneTest, TagsCompareAsTheirNames) {
    eng::GameObject* go = world.CreateObject("Tagged");
    EXPECT_TRUE(go->CompareTag(eng::Tag::Of("Untagged")));
    go->SetTag("Player");
    // The name is put together at run time, so the match cannot come from two equal literals
    // sharing one address.
    EXPECT_TRUE(go->CompareTag(eng::Tag::Of(std::string("Pla") + "yer")));
    EXPECT_FALSE(go->CompareTag(eng::Tag::Of("Untagged")));
    EXPECT_FALSE(go->CompareTag(eng::Tag::Of("player")));
}

TEST_F(SceneTest, TheBuildListNamesScenesByIndex) {
    EXPECT_EQ(world.SceneCountInBuildSettings(), 2);
    EXPECT_EQ(world.SceneIndexOf("Game"), 1);
    EXPECT_EQ(world.SceneIndexOf("Missing"), -1);
    eng::Scene* scene = world.LoadSceneNow(1);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name(), "Game");
    EXPECT_EQ(scene->buildIndex(), 1);
    EXPECT_EQ(Take(), (Journal{"GameObject.OnCreate", "GameObject.frame 0", "GameObject.OnEnable"}));
    // These are the indices just outside the valid range of 0 to 1.
    for (int bad : {-1, 2}) {
        world.LoadSceneNow(bad);
        world.LoadScene(bad);
        // `LoadScene` only queues its request, so a frame must pass before the bad index has any
        // effect.
        world.StepFrame(1.0f / 60);
        auto op = world.LoadSceneAsync(bad);
        EXPECT_TRUE(op->isDone());
        EXPECT_EQ(world.ActiveScene(), scene) << "a bad index keeps the scene";
    }
    // One error from each of the three ways to load with index 2; those for -1 carry another
    // number and are not counted.
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Scene with build index 2 is not in the build list"), 3);
}

TEST_F(SceneTest, LoadSceneReplacesTheSceneAtTheNextFrameAndKeepsWhatWasMarkedToStay) {
    world.LoadSceneNow(0);
    eng::GameObject* keeper = world.CreateObject("Keeper");
    Probe* kept = keeper->AddComponent<Probe>(&journal, "kept");
    MakeProbe("keptChild", keeper);
    world.DontDestroyOnLoad(keeper);
    world.StepFrame(1.0f / 60);
    Take();
    world.LoadScene(1);
    EXPECT_EQ(world.ActiveScene()->name(), "Splash") << "nothing changes before the next frame";
    world.StepFrame(1.0f / 60);
    // The kept probes leave no entry here: they are neither disabled nor created again. The new
    // scene is built and started within frame 2.
    EXPECT_EQ(Take(), (Journal{"SplashObject.OnDisable", "SplashObject.OnDestroy", "GameObject.OnCreate",
                               "GameObject.frame 2", "GameObject.OnEnable", "GameObject.OnStart"}));
    EXPECT_EQ(world.ActiveScene()->name(), "Game");
    EXPECT_EQ(world.Find("keptChild"), keeper->transform()->GetChild(0)->gameObject());
    // One update in each of the two frames, so the change of scene cost the kept probe none.
    EXPECT_EQ(kept->updates, 2);
    std::vector<std::string> ops;
    for (const auto& r : world.Trace().OfKind("scene"))
        ops.push_back(r["op"].get<std::string>() + " " + r["name"].get<std::string>() + " " +
                      std::to_string(r["index"].get<int>()));
    EXPECT_EQ(ops, (std::vector<std::string>{"load Splash 0", "unload Splash 0", "load Game 1"}));
}

TEST_F(SceneTest, AHeldAsynchronousLoadStopsAtNinetyPercentUntilActivationIsAllowed) {
    world.LoadSceneNow(0);
    Take();
    std::shared_ptr<eng::AsyncOperation> op = world.LoadSceneAsync(1);
    op->SetAllowSceneActivation(false);
    int completions = 0;
    op->completed.Add([&] { ++completions; });
    std::vector<float> progress;
    // Progress grows by a tenth per frame and reaches 0.9 in frame 9; frames 10 to 12 show that it
    // stays there while activation is held.
    for (int frame = 0; frame < 12; ++frame) {
        world.StepFrame(1.0f / 60);
        progress.push_back(op->progress());
    }
    const std::vector<float> expected = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 0.9f, 0.9f, 0.9f};
    ASSERT_EQ(progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6) << "frame " << i + 1;
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.ActiveScene()->name(), "Splash");
    // The old scene goes on running during the load, so its probe still gets its start in the
    // first of these frames.
    EXPECT_EQ(Take(), Journal{"SplashObject.OnStart"});

    op->SetAllowSceneActivation(true);  // in frame 12, after its scene phase
    EXPECT_FALSE(op->isDone());
    world.StepFrame(1.0f / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.ActiveScene()->name(), "Game");
    EXPECT_EQ(Take(), (Journal{"SplashObject.OnDisable", "SplashObject.OnDestroy", "GameObject.OnCreate",
                               "GameObject.frame 13", "GameObject.OnEnable", "GameObject.OnStart"}));
    // Further frames must not report the completion a second time.
    world.StepFrames(2);
    EXPECT_EQ(completions, 1);
}

// Teardown callbacks of the old scene that make objects in it must not leave them alive in freed memory.
TEST_F(SceneTest, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    world.LoadSceneNow(0);
    Probe* maker = world.FindObjectOfType<Probe>();
    // The object made during teardown makes another as it is destroyed itself, so a single sweep
    // over the objects known at the start would miss the last one.
    maker->onDestroy = [&](Probe&) {
        MakeProbe("made while unloading")->onDestroy = [&](Probe&) { MakeProbe("made by the made one"); };
    };
    eng::GameObject* foreignParent = world.CreateObject("Keeper");
    world.DontDestroyOnLoad(foreignParent);
    // Made in Splash but hung below an object that outlives it: a parent that was marked to stay
    // does not carry along a child attached afterwards.
    MakeProbe("foreign child")->transform()->SetParent(foreignParent->transform());
    world.LoadSceneNow(1);
    world.StepFrame(1.0f / 60);
    EXPECT_EQ(world.Find("made while unloading"), nullptr);
    EXPECT_EQ(world.Find("made by the made one"), nullptr);
    EXPECT_EQ(world.Find("foreign child"), nullptr) << "an object goes with its own scene";
    // The surviving parent must also drop the destroyed child from its own list.
    EXPECT_EQ(foreignParent->transform()->childCount(), 0);
    EXPECT_EQ(world.CountObjectsOfType<Probe>(true), 1);
    world.StepFrames(2);  // the update pass walks every registered component
}

}  // namespace
}  // namespace enginetest
