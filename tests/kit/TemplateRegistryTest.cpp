#include "kit/TemplateRegistry.h"

#include <gtest/gtest.h>

#include <string>

#include "eng/testing/TestWorld.h"
#include "kit/PoolQueue.h"

namespace {

kit::ObjectTemplate Named(const char* name) {
    return [name] { return eng::World::Current().CreateObject(name); };
}

struct TemplateRegistryTest : ::testing::Test {
    eng::testing::World world;
};

// The level build and the track's pieces keep the registry's own template: what they hold must call what is
// registered under the name now, not what was registered when they looked.
TEST_F(TemplateRegistryTest, AHeldLookupCallsWhatIsRegisteredUnderItsNameLater) {
    EXPECT_EQ(kit::TemplateRegistry::Lookup("Gate"), nullptr);
    kit::TemplateRegistry::Register("Gate", Named("OldGate"));
    const kit::ObjectTemplate* held = kit::TemplateRegistry::Lookup("Gate");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ((*held)()->name(), "OldGate");

    // Other names registered meanwhile leave the held one in place.
    for (const char* other : {"A", "Z", "Gatf", "Gat"}) kit::TemplateRegistry::Register(other, Named(other));
    kit::TemplateRegistry::Register("Gate", Named("NewGate"));
    EXPECT_EQ(kit::TemplateRegistry::Lookup("Gate"), held);
    EXPECT_EQ((*held)()->name(), "NewGate");
    EXPECT_EQ(kit::TemplateRegistry::Find("Gate")()->name(), "NewGate");
}

// A pool's queue is taken from the front and made room for before a batch of fresh copies: the room must not
// lose or reorder what waits, whether or not the front was taken.
struct ReserveCase {
    const char* name;
    int queued;
    int taken;
    size_t room;
};

const ReserveCase kReserve[] = {
    {"EmptyQueue", 0, 0, 8}, {"NothingTaken", 3, 0, 10},    {"FrontTaken", 5, 2, 9},
    {"AllTaken", 4, 4, 6},   {"RoomAlreadyThere", 6, 1, 2},
};

class PoolQueueReserve : public ::testing::TestWithParam<ReserveCase> {};

TEST_P(PoolQueueReserve, KeepsTheWaitingObjectsInOrderAndThenGrowsWithoutMoving) {
    const ReserveCase& c = GetParam();
    eng::testing::World world;
    kit::PoolQueue queue;
    for (int i = 0; i < c.queued; ++i) queue.emplace_back(world.CreateObject("Q" + std::to_string(i)));
    for (int i = 0; i < c.taken; ++i) queue.pop_front();
    queue.reserve(c.room);
    ASSERT_EQ(queue.size(), static_cast<size_t>(c.queued - c.taken));
    int expected = c.taken;
    for (const auto& waiting : queue) EXPECT_EQ(waiting->name(), "Q" + std::to_string(expected++));

    // The room asked for is there: filling it keeps the first waiting object where it is.
    const auto* first = queue.empty() ? nullptr : &*queue.begin();
    while (queue.size() < c.room) queue.emplace_back(world.CreateObject("More"));
    if (first) {
        EXPECT_EQ(&*queue.begin(), first);
    }
    EXPECT_EQ(queue.size(), std::max(c.room, static_cast<size_t>(c.queued - c.taken)));
}

INSTANTIATE_TEST_SUITE_P(Table, PoolQueueReserve, ::testing::ValuesIn(kReserve),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
