#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eng/io/DurableWriter.h"
#include "eng/prefs/PrefsStore.h"
#include "eng/testing/AllocationCount.h"
#include "eng/testing/TestWorld.h"
#include "engine/io/WriterGate.h"

namespace eng {
namespace {

using testing::Gate;

// An owner of one target that records what the writer did with each of its tickets, in one shared log.
class Recorder final : public DurableWriter::RepeatedWrite {
public:
    Recorder(std::string target, std::vector<std::string>& log) : target_(std::move(target)), log_(log) {}
    const std::string& Target() const override { return target_; }
    std::optional<std::string> Write(uint64_t ticket) override {
        Add("write " + target_ + std::to_string(ticket));
        if (ticket == failing) return "disk full";
        return std::nullopt;
    }
    void Finished(uint64_t ticket, const std::optional<std::string>& error) override {
        Add("told " + target_ + std::to_string(ticket) + (error ? " " + *error : ""));
    }
    void Dropped(uint64_t ticket) override { Add("dropped " + target_ + std::to_string(ticket)); }

    uint64_t failing = 0;

private:
    void Add(std::string line) {
        std::lock_guard lock(mutex_);
        log_.push_back(std::move(line));
    }
    const std::string target_;
    std::mutex mutex_;
    std::vector<std::string>& log_;
};

// Repeated writes keep the writer's order with plain ones; a replaced one is let go at once and answered for by
// the ticket that replaced it, so its owner hears of each write once.
TEST(RepeatedWrite, KeepsTheOrderAndLetsAReplacedWriteGoAtOnce) {
    DurableWriter writer;
    std::vector<std::string> log;
    auto store = std::make_shared<Recorder>("s", log);
    store->failing = 5;
    Gate gate;
    writer.Submit("gate", gate.Hold());
    gate.WaitUntilHeld();
    writer.Submit(store, 1);
    writer.Submit(store, 2);  // replaces 1
    writer.SubmitWithOutcome(
        "x",
        [&log]() -> std::optional<std::string> {
            log.push_back("write x");
            return std::nullopt;
        },
        [&log](const std::optional<std::string>&) { log.push_back("told x"); });
    writer.Submit(store, 3);
    writer.Submit(store, 4);  // replaces 3
    writer.Submit(store, 5);  // replaces 4, and fails
    const std::vector<std::string> queued(log);
    EXPECT_EQ(queued, (std::vector<std::string>{"dropped s1", "dropped s3", "dropped s4"}));
    gate.Open();
    EXPECT_FALSE(writer.Flush());
    EXPECT_EQ(log, (std::vector<std::string>{"dropped s1", "dropped s3", "dropped s4", "write s2", "write x",
                                             "write s5", "told s2", "told x", "told s5 disk full"}));
    EXPECT_EQ(writer.Done().replaced, 3u);
    EXPECT_EQ(writer.Done().written, 4u);  // the gate too
}

class WarmStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir_.path() / PrefsStore::kFileName; }
    // A store of the size a game keeps: ints, floats and long strings (mission states, saved records).
    static void Fill(PrefsStore& store) {
        for (int i = 0; i < 40; ++i) {
            store.SetInt("int" + std::to_string(i), i);
            store.SetFloat("float" + std::to_string(i), static_cast<float>(i) / 4);
            store.SetString("AchievementState_Mission" + std::to_string(i), std::string(72, 'a'));
        }
    }
    // One round of a steady frame's save: a state changes in place, a counter moves, the store is saved.
    static void Change(PrefsStore& store, int round) {
        std::string_view text = round % 2 ? "{\"Progress\":1.0,\"Achieved\":false}" : "{\"Progress\":2.5}";
        store.SetString("AchievementState_Mission7", text);
        store.SetInt("int3", round);
        store.SetFloat("float9", static_cast<float>(round));
        ASSERT_TRUE(store.Save());
    }

    testing::TempDir dir_;
};

// Once the store has been saved a time or two, saving it again allocates nothing on the game thread, whether the
// writer is idle or held up with saves replacing each other behind it; every save is told once and the newest
// state is the one on disk.
TEST_F(WarmStoreTest, SavesWithoutAllocatingOnTheGameThread) {
    DurableWriter writer;
    PrefsStore store(File(), &writer);
    int told = 0;
    store.OnSaved([&told](const std::optional<std::string>& error) { told += error ? 100 : 1; });
    Fill(store);
    // Warm: the snapshots a held writer alternates between.
    {
        Gate gate;
        writer.Submit("gate", gate.Hold());
        gate.WaitUntilHeld();
        for (int round = 0; round < 4; ++round) Change(store, round);
        gate.Open();
        store.WaitForSaves();
    }
    ASSERT_EQ(told, 4);

    long long allocations = 0;
    const auto counted = [&](int round) {
        const long long before = testing::AllocationCount();
        Change(store, round);
        allocations += testing::AllocationCount() - before;
    };
    for (int round = 4; round < 24; ++round) {
        counted(round);
        store.WaitForSaves();  // between frames, as the play loop waits
    }
    Gate gate;
    writer.Submit("gate", gate.Hold());
    gate.WaitUntilHeld();
    for (int round = 24; round < 44; ++round) counted(round);
    gate.Open();
    store.WaitForSaves();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(told, 44);

    const PrefsStore reopened(File());
    EXPECT_EQ(reopened.LastError(), std::nullopt);
    EXPECT_EQ(reopened.GetInt("int3"), 43);
    EXPECT_EQ(reopened.GetFloat("float9"), 43.0f);
    EXPECT_EQ(reopened.GetString("AchievementState_Mission7"), "{\"Progress\":1.0,\"Achieved\":false}");
    EXPECT_EQ(reopened.Entries().size(), 120u);
}

// A store that goes while its saves are still queued: they are written all the same, and their reports, which
// come after it, reach no one.
TEST_F(WarmStoreTest, SavesQueuedWhenTheStoreGoesAreStillWritten) {
    DurableWriter writer;
    Gate gate;
    {
        PrefsStore store(File(), &writer);
        int told = 0;
        store.OnSaved([&told](const std::optional<std::string>&) { ++told; });
        writer.Submit("gate", gate.Hold());
        gate.WaitUntilHeld();
        store.SetInt("coins", 7);
        ASSERT_TRUE(store.Save());
        gate.Open();
        writer.WaitFor("");
        EXPECT_EQ(told, 0) << "the report waits for the game thread";
    }
    EXPECT_TRUE(writer.Flush());
    const PrefsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("coins"), 7);
}

}  // namespace
}  // namespace eng
