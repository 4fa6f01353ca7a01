#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "eng/ui/Widgets.h"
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

// A load free to activate builds its scene at the end of the frame before its activation, so that the build and
// the starts fall in two frames. Until then the old scene stays, and the built objects read as inactive (between
// the two frames a query sees none) and their components are not created. At the activation the old scene goes
// first; then the built one is created and started, and what its build traced is written after its load record,
// in that frame, as a build there would have written it.
class StagedSceneTest : public SceneTest {
protected:
    StagedSceneTest() {
        staged = world.RegisterScene("Staged", [this](eng::Scene& scene) {
            builtAt = eng::Time::FrameCount();
            builtInto = world.ActiveScene();
            MakeProbe(scene, "StagedObject")->onCreate = [](Probe& p) {
                p.Note("frame " + std::to_string(eng::Time::FrameCount()));
            };
            scene.CreateObject("StagedLabel")->AddComponent<eng::ui::Label>()->SetText("built");
            eng::Debug::Log("staged build");
        });
        world.LoadSceneNow(0);
        world.StepFrame(1.0f / 60);
        Take();
        world.Trace().ClearCaptured();
    }
    // The captured records, each as its kind, what it says and its frame.
    std::vector<std::string> KindsAndFrames() {
        std::vector<std::string> out;
        for (const auto& r : world.Trace().Captured()) {
            const std::string kind = r["kind"].get<std::string>();
            const std::string what = kind == "scene"  ? r["op"].get<std::string>() + " " + r["name"].get<std::string>()
                                     : kind == "text" ? r["text"].get<std::string>()
                                                      : r["message"].get<std::string>();
            out.push_back(kind + " " + what + " @" + std::to_string(r["frame"].get<int64_t>()));
        }
        return out;
    }
    int staged = -1;
    int64_t builtAt = -1;
    eng::Scene* builtInto = nullptr;
};

TEST_F(StagedSceneTest, AFreeLoadBuildsItsSceneTheFrameBeforeItsActivationUnseenUntilThen) {
    const auto op = world.LoadSceneAsync(staged);
    for (int frame = 0; frame < 8; ++frame) world.StepFrame(1.0f / 60);  // frames 2 to 9: eight loading frames
    EXPECT_EQ(builtAt, 9) << "built at the end of the frame before the ninth loading frame";
    ASSERT_NE(builtInto, nullptr);
    EXPECT_EQ(builtInto->name(), "Staged");
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.ActiveScene()->name(), "Splash");
    EXPECT_EQ(world.CountObjectsOfType<Probe>(), 1) << "only the splash's probe is seen";
    EXPECT_EQ(world.CountObjectsOfType<Probe>(true), 2);
    EXPECT_EQ(world.FindObjectOfType<eng::ui::Label>(), nullptr);
    EXPECT_EQ(Take(), Journal{}) << "nothing of the built scene is created yet";
    EXPECT_EQ(KindsAndFrames(), std::vector<std::string>{}) << "its records wait for the activation";

    world.StepFrame(1.0f / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.ActiveScene(), builtInto);
    EXPECT_EQ(Take(), (Journal{"SplashObject.OnDisable", "SplashObject.OnDestroy", "StagedObject.OnCreate",
                               "StagedObject.frame 10", "StagedObject.OnEnable", "StagedObject.OnStart"}));
    EXPECT_EQ(KindsAndFrames(), (std::vector<std::string>{"scene unload Splash @10", "scene load Staged @10",
                                                          "text built @10", "log staged build @10"}));
    EXPECT_EQ(world.CountObjectsOfType<Probe>(), 1);
    ASSERT_NE(world.FindObjectOfType<eng::ui::Label>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<eng::ui::Label>()->gameObject()->name(), "StagedLabel");
    world.StepFrames(2);
    EXPECT_EQ(world.FindObjectOfType<Probe>()->updates, 3);
    EXPECT_EQ(KindsAndFrames().size(), 4u) << "the held records are written once";
}

// A held load, and one a sooner load comes before, build at their activation, as before; a world that ends
// before a staged activation takes the built scene with it, never creating its components.
TEST_F(StagedSceneTest, HeldLoadsBuildAtTheirActivationAndAnEndingWorldTakesAStagedScene) {
    const auto held = world.LoadSceneAsync(staged);
    held->SetAllowSceneActivation(false);
    world.StepFrames(9);
    EXPECT_EQ(builtAt, -1);
    held->SetAllowSceneActivation(true);  // between frames: the next frame activates, and builds then
    world.StepFrame(1.0f / 60);
    EXPECT_EQ(builtAt, 11);
    EXPECT_EQ(Take(), (Journal{"SplashObject.OnDisable", "SplashObject.OnDestroy", "StagedObject.OnCreate",
                               "StagedObject.frame 11", "StagedObject.OnEnable", "StagedObject.OnStart"}));

    // A scene asked for at once in the frame before the activation comes first at the next scene phase.
    world.FindObjectOfType<Probe>()->onUpdate = [this](Probe&) {
        if (eng::Time::FrameCount() == 19) world.LoadScene(0);
    };
    builtAt = -1;
    const auto free = world.LoadSceneAsync(staged);
    world.StepFrames(8);
    EXPECT_EQ(builtAt, -1);
    world.StepFrame(1.0f / 60);
    EXPECT_EQ(builtAt, 20);
    EXPECT_TRUE(free->isDone());
    EXPECT_EQ(world.ActiveScene()->name(), "Staged");
    EXPECT_EQ(Take(), (Journal{"StagedObject.OnDisable", "StagedObject.OnDestroy", "SplashObject.OnCreate",
                               "SplashObject.frame 20", "SplashObject.OnEnable", "SplashObject.OnDisable",
                               "SplashObject.OnDestroy", "StagedObject.OnCreate", "StagedObject.frame 20",
                               "StagedObject.OnEnable", "StagedObject.OnStart"}));

    builtAt = -1;
    const auto last = world.LoadSceneAsync(staged);
    world.StepFrames(8);
    EXPECT_EQ(builtAt, 28);
    EXPECT_FALSE(last->isDone());
    EXPECT_EQ(Take(), Journal{});
    // The fixture's world now ends with the built scene waiting.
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
