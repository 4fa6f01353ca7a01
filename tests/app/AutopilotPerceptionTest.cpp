#include "app/autopilot/Perception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eng/physics/BoxCollider.h"
#include "eng/testing/TestWorld.h"

namespace app {
namespace {

// A few things on a track, one of them under a holder, as the kept lists see them.
struct Track {
    eng::testing::World world;
    Perception::Kept<eng::BoxCollider> kept{8};
    eng::GameObject* holder = nullptr;
    std::vector<eng::GameObject*> things;

    Track() {
        world.Instantiate([&] {
            holder = world.CreateObject("Holder");
            for (int i = 0; i < 4; ++i) {
                eng::GameObject* thing =
                    world.CreateObject("Thing" + std::to_string(i), i == 1 ? holder->transform() : nullptr);
                thing->AddComponent<eng::BoxCollider>();
                things.push_back(thing);
            }
            return 0;
        });
    }
    eng::GameObject* Spawn(eng::Transform* parent) {
        return world.Instantiate([&] {
            eng::GameObject* thing = world.CreateObject("Spawned", parent);
            thing->AddComponent<eng::BoxCollider>();
            return thing;
        });
    }
    // What a look that asks every kept thing whether it is shown finds.
    std::vector<eng::BoxCollider*> AskedEach() {
        std::vector<eng::BoxCollider*> out;
        for (eng::BoxCollider* c : kept.All(world))
            if (Perception::Shown(*c)) out.push_back(c);
        return out;
    }
    // What the steering walks: the kept shown list, less what was destroyed since it was filtered.
    std::vector<eng::BoxCollider*> Walked() {
        std::vector<eng::BoxCollider*> out;
        for (eng::BoxCollider* c : kept.Shown(world))
            if (Perception::StillAlive(*c)) out.push_back(c);
        return out;
    }
};

// The kept list of shown things is filtered again only when something may have changed, yet every look walks
// what asking each thing would find, in the same order: through hiding and showing, a hidden holder, a move under
// it, a spawn, and destruction within the frame and at its end.
TEST(AutopilotPerception, TheShownListIsWhatAskingEachThingFindsAsThingsComeGoAndChangeActivity) {
    struct Change {
        const char* what;
        std::function<void(Track&)> make;
        bool frame;  // whether a frame runs after the change
    };
    const std::vector<Change> changes = {
        {"nothing", [](Track&) {}, false},
        {"a thing hidden", [](Track& t) { t.things[0]->SetActive(false); }, false},
        {"its holder hidden", [](Track& t) { t.holder->SetActive(false); }, false},
        {"a thing moved under the hidden holder",
         [](Track& t) { t.things[2]->transform()->SetParent(t.holder->transform()); }, false},
        {"the holder shown again", [](Track& t) { t.holder->SetActive(true); }, false},
        {"a thing shown again", [](Track& t) { t.things[0]->SetActive(true); }, true},
        {"a thing spawned under the holder", [](Track& t) { t.things.push_back(t.Spawn(t.holder->transform())); },
         true},
        {"a thing destroyed at once", [](Track& t) { t.world.DestroyImmediate(t.things[3]); }, false},
        {"the frame ends", [](Track&) {}, true},
        {"a thing's collider destroyed at once",
         [](Track& t) { t.world.DestroyImmediate(t.things[0]->GetComponent<eng::BoxCollider>()); }, false},
        {"a thing destroyed at the frame's end", [](Track& t) { t.world.Destroy(t.things[2]); }, true},
        {"a hidden thing spawned", [](Track& t) { t.Spawn(nullptr)->SetActive(false); }, true},
    };
    Track track;
    track.world.StepFrame(0.02f);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make(track);
        if (change.frame) track.world.StepFrame(0.02f);
        EXPECT_EQ(track.Walked(), track.AskedEach());
        // A second look in the same state finds the same.
        EXPECT_EQ(track.Walked(), track.AskedEach());
    }
    EXPECT_EQ(track.Walked().size(), 2u);
}

}  // namespace
}  // namespace app
