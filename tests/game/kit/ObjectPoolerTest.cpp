/*
 * Checks how the pooler hands out, takes back and grows its objects, by comparing copy names,
 * queue contents and the total made. Each test builds a fixture, adds its pools, calls Init to
 * fill the queues, and then works on them by tag. A plain spawn takes a copy out of its queue
 * until it is given back, while the cyclic spawn leaves it queued. Since a copy's name carries the
 * number it was made with, one name tells both which copy came out and whether it is an old one or
 * fresh from a growth.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"
#include "game/kit/ObjectPooler.h"

namespace gametest {
namespace {

using game::ObjectPooler;
using game::PooledObjectTag;

constexpr float kFrame = 1.0f / 60;

/// A pooler, a main canvas and one pool per test; copies are numbered so that reuse order shows.
struct PoolFixture {
    // Loading the scene runs the builder, which sets canvas and pooler, so both pointers are
    // usable once the constructor ends. Init is left to the tests because their pools have to be
    // added first.
    PoolFixture() {
        world.RegisterScene("Pools", [this](eng::Scene& scene) {
            canvas = scene.CreateObject("Canvas");
            pooler = scene.CreateObject("ObjectPooler")->AddComponent<ObjectPooler>();
            pooler->uiCanvas = canvas;
        });
        world.LoadSceneNow(0);
    }
    // The factory runs once per copy, at Init and again at a growth, and takes its number from the
    // one counter that all pools of the fixture share. A second pool that makes copies would
    // therefore carry on the numbering instead of starting at 0.
    void AddPool(PooledObjectTag tag, int initialSize) {
        pooler->pools.push_back(ObjectPooler::Pool{tag, initialSize, [this, tag] {
                                                       return eng::World::Current().CreateObject(
                                                           game::PooledObjectTagName(tag) + std::to_string(made++));
                                                   }});
    }
    size_t Queued(PooledObjectTag tag) { return pooler->poolDictionary[tag].size(); }
    // Null gives "none", so a spawn that yields nothing shows up as a name mismatch instead of a
    // crash.
    std::string Name(eng::GameObject* o) { return o ? o->name() : "none"; }

    // Owns the scene objects that the raw pointers below refer to, so those are valid only as long
    // as this world lives.
    eng::testing::World world;
    eng::GameObject* canvas = nullptr;
    ObjectPooler* pooler = nullptr;
    int made = 0;
};

// One row of the growth table. Nothing is given back in these runs, so queued is made minus
// spawns, and last is the name of the copy from the final spawn.
struct GrowthCase {
    const char* name;
    int initialSize;
    int spawns;
    int made;
    size_t queued;
    std::string last;
};

// Worked through for the last row: copy 0 empties the pool, the second spawn adds copies 1 to 5,
// the seventh finds it dry again and adds 6 to 10. That makes 1 + 5 + 5 = 11 copies, of which 11 -
// 7 = 4 still wait.
const GrowthCase kGrowth[] = {
    {.name = "SpawnsWithinTheInitialSize",
     .initialSize = 3,
     .spawns = 3,
     .made = 3,
     .queued = 0,
     .last = "Collectable2"},
    {.name = "TheFourthSpawnGrowsByFive",
     .initialSize = 3,
     .spawns = 4,
     .made = 8,
     .queued = 4,
     .last = "Collectable3"},
    {.name = "AnEmptyPoolGrowsOnItsFirstSpawn",
     .initialSize = 0,
     .spawns = 1,
     .made = 5,
     .queued = 4,
     .last = "Collectable0"},
    {.name = "GrowsAgainWhenDryAgain", .initialSize = 1, .spawns = 7, .made = 11, .queued = 4, .last = "Collectable6"},
};

class PoolGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(PoolGrowth, SpawningTakesTheOldestObjectAndGrowsByFiveWhenDry) {
    const GrowthCase& c = GetParam();
    PoolFixture f;
    f.AddPool(PooledObjectTag::Collectable, c.initialSize);
    f.pooler->Init();
    eng::GameObject* last = nullptr;
    for (int i = 0; i < c.spawns; ++i) last = f.pooler->SpawnFromPool(PooledObjectTag::Collectable);
    EXPECT_EQ(f.made, c.made);
    EXPECT_EQ(f.Queued(PooledObjectTag::Collectable), c.queued);
    EXPECT_EQ(f.Name(last), c.last);
    // Stops the test here on a null result, because the checks below dereference it.
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->activeSelf());
    EXPECT_EQ(last->transform()->parent(), f.pooler->transform());
    // Only the copy handed out is switched on; those still waiting, grown ones included, must stay
    // inactive.
    for (const auto& queued : f.pooler->poolDictionary[PooledObjectTag::Collectable])
        EXPECT_FALSE(queued->activeSelf());
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, PoolGrowth, ::testing::ValuesIn(kGrowth),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ObjectPool, ObjectsGivenBackAreReusedFirstInFirstOutAndNeverQueuedTwice) {
    PoolFixture f;
    f.AddPool(PooledObjectTag::Walls, 2);
    f.pooler->Init();
    eng::GameObject* a = f.pooler->SpawnFromPool(PooledObjectTag::Walls);
    eng::GameObject* b = f.pooler->SpawnFromPool(PooledObjectTag::Walls);
    // Detached first, so that the parent check further down proves the give-back itself puts the
    // object under the pooler again.
    a->transform()->SetParent(nullptr);
    f.pooler->AddToPool(a, PooledObjectTag::Walls);
    f.pooler->AddToPool(b, PooledObjectTag::Walls);
    // A second return of an object that already waits must neither add an entry nor move it: a
    // stays ahead of b, as the next two spawns show.
    f.pooler->AddToPool(a, PooledObjectTag::Walls);
    EXPECT_EQ(f.Queued(PooledObjectTag::Walls), 2u);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), f.pooler->transform());
    EXPECT_EQ(f.pooler->SpawnFromPool(PooledObjectTag::Walls), a);
    EXPECT_EQ(f.pooler->SpawnFromPool(PooledObjectTag::Walls), b);
    EXPECT_EQ(f.made, 2);
}

// With two copies and four spawns the names run 0, 1, 0, 1: each copy goes to the back of the
// queue as it is handed out, so the fifth spawn would take copy 0 again even if its earlier user
// still holds it.
TEST(ObjectPool, CyclicReuseAlternatesOverThePoolAndNeverGrows) {
    PoolFixture f;
    f.AddPool(PooledObjectTag::CollectableVFX, 2);
    f.AddPool(PooledObjectTag::BossEjectArrow, 0);
    f.pooler->Init();
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i)
        names.push_back(f.Name(f.pooler->SpawnFromPoolAndAddToPool(PooledObjectTag::CollectableVFX)));
    EXPECT_EQ(names,
              (std::vector<std::string>{"CollectableVFX0", "CollectableVFX1", "CollectableVFX0", "CollectableVFX1"}));
    // Unlike copies waiting after a normal give-back, these are queued and active at once, since
    // being queued here does not mean being free.
    for (const auto& queued : f.pooler->poolDictionary[PooledObjectTag::CollectableVFX])
        EXPECT_TRUE(queued->activeSelf());
    EXPECT_EQ(f.Queued(PooledObjectTag::CollectableVFX), 2u);
    // An empty pool has nothing to cycle: none, rather than a read past its end.
    EXPECT_EQ(f.pooler->SpawnFromPoolAndAddToPool(PooledObjectTag::BossEjectArrow), nullptr);
    EXPECT_EQ(f.made, 2);
}

TEST(ObjectPool, FlyingIconsWaitUnderTheCanvasAndEverythingElseUnderThePooler) {
    PoolFixture f;
    f.AddPool(PooledObjectTag::CrystalUI, 1);
    f.AddPool(PooledObjectTag::BodyPart, 1);
    f.pooler->Init();
    eng::Transform* canvas = f.canvas->transform();
    eng::GameObject* icon = f.pooler->SpawnFromPool(PooledObjectTag::CrystalUI);
    eng::GameObject* part = f.pooler->SpawnFromPool(PooledObjectTag::BodyPart);
    EXPECT_EQ(icon->transform()->parent(), canvas);
    eng::GameObject* hud = f.world.CreateObject("Hud", canvas);
    icon->transform()->SetParent(hud->transform());
    part->transform()->SetParent(hud->transform());
    f.pooler->AddToPool(icon, PooledObjectTag::CrystalUI);
    f.pooler->AddToPool(part, PooledObjectTag::BodyPart);
    // The returned icon keeps the parent it had, while the body part is moved back under the
    // pooler.
    EXPECT_EQ(icon->transform()->parent(), hud->transform());
    EXPECT_EQ(part->transform()->parent(), f.pooler->transform());
}

TEST(ObjectPool, AReturnNextFrameSkipsAnObjectDestroyedMeanwhile) {
    PoolFixture f;
    f.AddPool(PooledObjectTag::Walls, 2);
    f.pooler->Init();
    eng::GameObject* kept = f.pooler->SpawnFromPool(PooledObjectTag::Walls);
    eng::GameObject* gone = f.pooler->SpawnFromPool(PooledObjectTag::Walls);
    f.pooler->AddToPoolNextFrame(kept, PooledObjectTag::Walls);
    f.pooler->AddToPoolNextFrame(gone, PooledObjectTag::Walls);
    // Destroyed between the request and the frame that carries it out, so the delayed return has
    // to cope with an object that no longer exists.
    f.world.DestroyImmediate(gone);
    // Both copies are out and neither return has happened yet; the queue is still empty within the
    // same frame.
    EXPECT_EQ(f.Queued(PooledObjectTag::Walls), 0u);
    f.world.StepFrame(kFrame);
    f.world.StepFrame(kFrame);
    EXPECT_EQ(f.Queued(PooledObjectTag::Walls), 1u);
    EXPECT_FALSE(kept->activeSelf());
}

TEST(ObjectPool, ADestroyedPooledObjectIsNeverHandedOut) {
    PoolFixture f;
    f.AddPool(PooledObjectTag::Collectable, 2);
    f.pooler->Init();
    // Copied out as a handle before the destroy; the dead entry at the front must be passed over,
    // which makes copy 1 the first one handed out.
    const auto oldest = f.pooler->poolDictionary[PooledObjectTag::Collectable].front();
    f.world.DestroyImmediate(oldest.Get());
    eng::GameObject* spawned = f.pooler->SpawnFromPool(PooledObjectTag::Collectable);
    EXPECT_EQ(f.Name(spawned), "Collectable1");
}

// Objects destroyed while they wait (a level's teardown takes pooled objects with it, some just given back)
// leave the queue at the next give-back, so a long run's queues hold only what can still be handed out; the live
// ones keep their order, and what is handed out is what it was before.
TEST(ObjectPool, ObjectsDestroyedWhileQueuedLeaveAtTheNextGiveBackAndTheOthersKeepTheirOrder) {
    PoolFixture f;
    f.AddPool(PooledObjectTag::BodyPart, 5);
    f.pooler->Init();
    const auto queued = [&] {
        std::vector<std::string> names;
        for (const auto& handle : f.pooler->poolDictionary[PooledObjectTag::BodyPart])
            names.push_back(handle ? handle->name() : "dead");
        return names;
    };
    eng::GameObject* taken = f.pooler->SpawnFromPool(PooledObjectTag::BodyPart);  // BodyPart0
    eng::GameObject* dying = f.pooler->SpawnFromPool(PooledObjectTag::BodyPart);  // BodyPart1
    f.pooler->AddToPool(dying, PooledObjectTag::BodyPart);                        // given back as it dies
    f.world.DestroyImmediate(dying);
    // Destroying while walking the queue works because a destroyed copy leaves a dead handle in
    // its place; the queue itself shrinks only at the next give-back.
    for (const auto& handle : f.pooler->poolDictionary[PooledObjectTag::BodyPart])
        if (handle && handle->name() == "BodyPart3") f.world.DestroyImmediate(handle.Get());
    EXPECT_EQ(queued(), (std::vector<std::string>{"BodyPart2", "dead", "BodyPart4", "dead"}));
    f.pooler->AddToPool(taken, PooledObjectTag::BodyPart);
    EXPECT_EQ(queued(), (std::vector<std::string>{"BodyPart2", "BodyPart4", "BodyPart0"}));
    // Given back again, an object is still queued once; the queue hands out the live ones oldest first.
    f.pooler->AddToPool(taken, PooledObjectTag::BodyPart);
    std::vector<std::string> handedOut;
    // Three live copies wait, so the fourth spawn finds the pool dry, adds copies 5 to 9 and
    // returns BodyPart5. With the first five that makes the 10 expected below.
    for (int i = 0; i < 4; ++i) handedOut.push_back(f.Name(f.pooler->SpawnFromPool(PooledObjectTag::BodyPart)));
    EXPECT_EQ(handedOut, (std::vector<std::string>{"BodyPart2", "BodyPart4", "BodyPart0", "BodyPart5"}));
    EXPECT_EQ(f.made, 10);
}

// A pool that grows queues its fresh copies behind what already waits, without the give-back's scans: the dead
// that waited must still leave, the live ones keep their place, and each copy waits inactive where its kind waits.
struct GrowCase {
    const char* name;
    PooledObjectTag tag;
    bool underCanvas;
};

const GrowCase kGrowCases[] = {
    {"PickupsUnderThePooler", PooledObjectTag::Collectable, false},
    {"FlyingIconsUnderTheCanvas", PooledObjectTag::CrystalUI, true},
};

class PoolGrowsBehindTheWaiting : public ::testing::TestWithParam<GrowCase> {};

TEST_P(PoolGrowsBehindTheWaiting, CopiesMadeByAGrowthQueueAfterTheLiveOnesAndTheDeadLeave) {
    const GrowCase& c = GetParam();
    PoolFixture f;
    f.AddPool(c.tag, 3);
    f.pooler->Init();
    const std::string kind = game::PooledObjectTagName(c.tag);
    const auto queued = [&] {
        std::vector<std::string> names;
        for (const auto& handle : f.pooler->poolDictionary[c.tag]) names.push_back(handle ? handle->name() : "dead");
        return names;
    };
    eng::GameObject* taken = f.pooler->SpawnFromPool(c.tag);  // copy 0, in use while the pool grows
    for (const auto& handle : f.pooler->poolDictionary[c.tag])
        if (handle && handle->name() == kind + "1") f.world.DestroyImmediate(handle.Get());
    // Called directly, since a spawn would grow the pool only once it is dry, and here copy 2 must
    // still be waiting. Growing twice also shows that the second batch queues behind the first.
    f.pooler->GrowPool(c.tag);
    f.pooler->GrowPool(c.tag);
    std::vector<std::string> expected = {kind + "2"};
    // Three initial copies and two growths of five give numbers 0 to 12. Copy 0 is in use and copy
    // 1 is dead, so 2 leads and 3 to 12 follow.
    for (int i = 3; i < 13; ++i) expected.push_back(kind + std::to_string(i));
    EXPECT_EQ(queued(), expected);
    eng::Transform* home = c.underCanvas ? f.canvas->transform() : f.pooler->transform();
    for (const auto& handle : f.pooler->poolDictionary[c.tag]) {
        EXPECT_FALSE(handle->activeSelf()) << handle->name();
        EXPECT_EQ(handle->transform()->parent(), home) << handle->name();
    }
    // Given back after the growth, the copy in use goes last and is still queued once.
    f.pooler->AddToPool(taken, c.tag);
    f.pooler->AddToPool(taken, c.tag);
    expected.push_back(kind + "0");
    EXPECT_EQ(queued(), expected);
    EXPECT_EQ(f.made, 13);
}

INSTANTIATE_TEST_SUITE_P(Table, PoolGrowsBehindTheWaiting, ::testing::ValuesIn(kGrowCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Each of the three calls with the unknown tag logs one warning, hence the count of 3. The refused
// object is left as it was, still active, so it remains the caller's to deal with.
TEST(ObjectPool, ATagWithoutAPoolIsReportedAndYieldsNone) {
    PoolFixture f;
    f.AddPool(PooledObjectTag::Collectable, 1);
    f.pooler->Init();
    EXPECT_EQ(f.pooler->SpawnFromPool(PooledObjectTag::Walls), nullptr);
    EXPECT_EQ(f.pooler->SpawnFromPoolAndAddToPool(PooledObjectTag::Walls), nullptr);
    eng::GameObject* stray = f.world.CreateObject("Stray");
    f.pooler->AddToPool(stray, PooledObjectTag::Walls);
    EXPECT_TRUE(stray->activeSelf());
    EXPECT_EQ(f.world.CountLogs(eng::LogLevel::Warning, "Pool with tag Walls doesn't exist."), 3);
}

}  // namespace
}  // namespace gametest
