/*
 * Checks that queued writes run in order on a writer thread, that a newer write replaces a waiting
 * one only at the tail of the queue, and that preferences saved this way reach the disk when
 * promised. Many tests block the writer with a Gate: submit the held write, wait until it is
 * running, queue the real work, then open. Success or failure comes back later, through Flush, a
 * wait or the next frame, so Save returning true says nothing about the disk. Stores opened afresh
 * on the same file show what was really written.
 */
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "eng/io/DurableWriter.h"
#include "eng/prefs/PrefsStore.h"
#include "eng/testing/TestWorld.h"
#include "engine/io/WriterGate.h"

namespace eng {
namespace {

using testing::Gate;

namespace fs = std::filesystem;

// Submits a held write, then `targets` in turn, each write recording "<target><its index>" when it runs.
std::vector<std::string> WriteBehindGate(DurableWriter& writer, const std::vector<std::string>& targets) {
    Gate gate;
    writer.Submit("gate", gate.Hold());
    // Once the held write is running, the writer can take nothing else. All that follows piles up
    // in the queue, and what merges does not depend on timing.
    gate.WaitUntilHeld();
    std::vector<std::string> written;  // only the writer thread appends, and Flush orders it before the read
    for (size_t i = 0; i < targets.size(); ++i) {
        // The index is the position in the whole list, not per target: a, a, b gives a0, a1, b2.
        const std::string name = targets[i] + std::to_string(i);
        // The name is copied because it is gone before the write runs, while `written` is shared
        // and must outlive the Flush below. Returning nullopt means success.
        writer.Submit(targets[i], [&written, name]() -> std::optional<std::string> {
            written.push_back(name);
            return std::nullopt;
        });
    }
    gate.Open();
    EXPECT_TRUE(writer.Flush());
    return written;
}

TEST(DurableWriter, KeepsTheOrderOfWritesAndDropsOnlyAReplacedTail) {
    struct Case {
        const char* name;
        std::vector<std::string> targets;
        std::vector<std::string> written;
    };
    // In the last case a1 replaces a0 and b4 replaces b2 and b3, but a5 cannot replace a1 because
    // b4 lies between them. Three of six writes run, so three count as replaced.
    const Case cases[] = {
        {"one target", {"a", "a", "a", "a"}, {"a3"}},
        {"alternating targets never merge", {"a", "b", "a", "b"}, {"a0", "b1", "a2", "b3"}},
        {"runs merge to their newest", {"a", "a", "b", "b", "b", "a"}, {"a1", "b4", "a5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DurableWriter writer;
        EXPECT_EQ(WriteBehindGate(writer, c.targets), c.written);
        EXPECT_EQ(writer.Done().replaced, c.targets.size() - c.written.size());
        EXPECT_EQ(writer.Pending(), 0u);
    }

    // Many writes of two targets in turn, written while more arrive: every one of them, in order.
    DurableWriter writer;
    std::vector<int> order;
    for (int i = 0; i < 500; ++i)
        writer.Submit(i % 2 ? "odd" : "even", [&order, i]() -> std::optional<std::string> {
            order.push_back(i);
            return std::nullopt;
        });
    // The writer thread appends to `order` without a lock, so it may be read only after the flush.
    ASSERT_TRUE(writer.Flush());
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
}

TEST(DurableWriter, AFailedWriteIsReportedOnTheFlushingThreadOnce) {
    DurableWriter writer;
    std::vector<std::string> reports;
    writer.Submit(
        "a", [] { return std::optional<std::string>("disk full"); },
        [&reports](const std::string& e) { reports.push_back(e); });
    // A write that throws is reported like one that returns an error, with the exception's text,
    // and the writer goes on.
    writer.Submit(
        "b", []() -> std::optional<std::string> { throw std::runtime_error("folder gone"); },
        [&reports](const std::string& e) { reports.push_back(e); });
    EXPECT_FALSE(writer.Flush());
    EXPECT_EQ(reports, (std::vector<std::string>{"disk full", "folder gone"}));
    EXPECT_TRUE(writer.Flush()) << "a flush tells the failures since the previous one";
    EXPECT_EQ(reports.size(), 2u);
}

TEST(DurableWriter, AReportBetweenFlushesIsPostedToTheMainThread) {
    testing::World world;
    world.Writer().Submit(
        "a", [] { return std::optional<std::string>("disk full"); },
        [](const std::string& e) { Debug::LogError("write failed: " + e); });
    // Waiting makes sure the write has ended before the frame in which its posted report is
    // expected to run.
    world.Writer().WaitFor("a");
    world.StepFrame(0);
    EXPECT_EQ(world.CountLogs(LogLevel::Error, "write failed: disk full"), 1);
    world.Writer().Flush();
    EXPECT_EQ(world.CountLogs(LogLevel::Error, "write failed: disk full"), 1) << "reported once";
}

class DurablePrefsTest : public ::testing::Test {
protected:
    WorldSettings Settings() const {
        WorldSettings s = testing::TestSettings();
        // Worlds and stores of one test share this folder, so a later one reads what an earlier
        // one left.
        s.saveDir = dir_.path();
        return s;
    }
    fs::path File() const { return dir_.path() / PrefsStore::kFileName; }

    testing::TempDir dir_;
};

TEST_F(DurablePrefsTest, TheNewestSnapshotWinsAndLaterChangesStayOutOfIt) {
    DurableWriter writer;
    // Declared after the writer it points to, so it is destroyed first.
    PrefsStore store(File(), &writer);
    // Every save is told once, the replaced ones with the outcome of the write that took their place, so what the
    // trace shows does not depend on how far the writer thread had got.
    int told = 0;
    // No error adds 1, so only successful outcomes are counted.
    store.OnSaved([&told](const std::optional<std::string>& error) { told += !error; });
    Gate gate;
    writer.Submit("gate", gate.Hold());
    gate.WaitUntilHeld();
    for (int i = 1; i <= 10; ++i) {
        store.SetInt("coins", i);
        store.SetString("note" + std::to_string(i), "kept");
        ASSERT_TRUE(store.Save());
        // The store counts as clean once the snapshot is queued, while the writer is still held.
        EXPECT_FALSE(store.Dirty());
    }
    store.SetInt("coins", 99);  // after the last save: not in any snapshot
    gate.Open();
    ASSERT_TRUE(writer.Flush());
    // Ten saves to one file wait behind the gate, and each but the first replaces the one before
    // it.
    EXPECT_EQ(writer.Done().replaced, 9u);
    EXPECT_EQ(told, 10);

    const PrefsStore reopened(File());
    EXPECT_EQ(reopened.LastError(), std::nullopt);
    EXPECT_EQ(reopened.GetInt("coins"), 10);
    // "coins" and ten notes: each snapshot holds the whole store, so dropping nine of them loses
    // no entry.
    EXPECT_EQ(reopened.Entries().size(), 11u);
}

TEST_F(DurablePrefsTest, ASaveAtQuitPauseOrTeardownIsOnDiskWhenTheCallReturns) {
    enum class When { Quit, Pause, WorldGone };
    for (When when : {When::Quit, When::Pause, When::WorldGone}) {
        SCOPED_TRACE(static_cast<int>(when));
        // A file left from the previous round also holds 7 and would hide a write that never
        // happened.
        fs::remove(File());
        {
            testing::World world(Settings());
            Prefs::SetInt("level", 7);
            ASSERT_TRUE(Prefs::Save());
            if (when == When::Quit) world.Quit();
            if (when == When::Pause) world.SetPaused(true);
            // With WorldGone nothing has forced the write yet; only the world's destruction at the
            // end of the block does, and the check after it covers that.
            if (when != When::WorldGone) {
                EXPECT_EQ(PrefsStore(File()).GetInt("level"), 7);
            }
        }
        EXPECT_EQ(PrefsStore(File()).GetInt("level"), 7);
    }
}

TEST_F(DurablePrefsTest, AFailedWriteLogsAnErrorKeepsThePreviousFileAndLeavesTheStoreDirty) {
    {
        testing::World world(Settings());
        Prefs::SetInt("coins", 1);
        ASSERT_TRUE(Prefs::Save());
        ASSERT_TRUE(world.Writer().Flush());  // else the failing save would replace this one before it is written
        Prefs::SetInt("coins", 2);
        // Affects just the next save, which fails before any row is written.
        world.Prefs().FailNextSaveAfterRows(0);
        EXPECT_TRUE(Prefs::Save()) << "the failure comes from the writer, after the call";
        // The flush runs the failure report on this thread, so LastError and the log are up to
        // date without stepping a frame.
        EXPECT_FALSE(world.Writer().Flush());
        ASSERT_TRUE(world.Prefs().LastError().has_value());
        EXPECT_NE(world.Prefs().LastError()->find(File().string()), std::string::npos);
        EXPECT_EQ(world.CountLogs(LogLevel::Error, "Preferences could not be saved: " + *world.Prefs().LastError()), 1);
        EXPECT_TRUE(world.Prefs().Dirty()) << "the next save writes what the failed one lost";
        EXPECT_EQ(PrefsStore(File()).GetInt("coins"), 1);

        // The folder gone, a file in its place: the save fails, nothing crashes, the run goes on.
        fs::remove_all(dir_.path());
        // A plain file under the folder's name keeps the save from creating its file there.
        std::ofstream(dir_.path()) << "not a folder";
        EXPECT_TRUE(Prefs::Save());
        EXPECT_FALSE(world.Writer().Flush());
        EXPECT_TRUE(world.Prefs().Dirty());

        // Nothing was set since coins became 2. The store still holds that value, and the save has
        // to bring back the missing folder itself.
        fs::remove(dir_.path());
        ASSERT_TRUE(Prefs::Save());
        EXPECT_TRUE(world.Writer().Flush());
        EXPECT_FALSE(world.Prefs().Dirty());
        EXPECT_EQ(world.Prefs().LastError(), std::nullopt);
    }
    EXPECT_EQ(PrefsStore(File()).GetInt("coins"), 2);
}

TEST_F(DurablePrefsTest, ThePrefsRecordComesWhenTheWriteHasReachedTheDiskWithItsOutcome) {
    struct Case {
        const char* name;
        bool diskFull;
    };
    for (const Case c : {Case{"written", false}, Case{"disk full", true}}) {
        SCOPED_TRACE(c.name);
        // Without a file from the round before, a failed save leaves nothing to read and the
        // default of -1 comes back.
        fs::remove(File());
        testing::World world(Settings());
        Gate gate;
        world.Writer().Submit("gate", gate.Hold());
        gate.WaitUntilHeld();
        Prefs::SetInt("level", 3);
        if (c.diskFull) world.Prefs().FailNextSaveAfterRows(0);
        ASSERT_TRUE(Prefs::Save());
        // This frame would deliver an outcome if there were one, so the empty trace shows that
        // queueing alone records nothing.
        world.StepFrame(0);
        EXPECT_TRUE(world.Trace().OfKind("prefs").empty()) << "queued is not on disk";
        EXPECT_TRUE(world.Prefs().SavePending());
        gate.Open();
        // The store submits its writes under the full path of its file, so that is the target to
        // wait for.
        world.Writer().WaitFor(File().string());
        world.StepFrame(0);
        const auto prefs = world.Trace().OfKind("prefs");
        ASSERT_EQ(prefs.size(), 1u);
        EXPECT_EQ(prefs[0]["ok"], !c.diskFull);
        EXPECT_FALSE(world.Prefs().SavePending());
        EXPECT_EQ(world.CountLogs(LogLevel::Error,
                                  "Preferences could not be saved: " + world.Prefs().LastError().value_or("")),
                  c.diskFull ? 1 : 0);
        EXPECT_EQ(PrefsStore(File()).GetInt("level", -1), c.diskFull ? -1 : 3);
    }
}

TEST_F(DurablePrefsTest, WaitForSavesReturnsWithTheSaveOnDiskAndTraced) {
    testing::World world(Settings());
    Gate gate;
    world.Writer().Submit("gate", gate.Hold());
    gate.WaitUntilHeld();
    Prefs::SetInt("level", 4);
    ASSERT_TRUE(Prefs::Save());
    // Whenever the writer is let go, the wait ends only after the save.
    std::thread release([&gate] { gate.Open(); });
    Prefs::WaitForSaves();
    // Joined before the assertion below can leave the test: destroying a thread that is still
    // joinable ends the program, and this one refers to the gate.
    release.join();
    EXPECT_EQ(PrefsStore(File()).GetInt("level", -1), 4);
    const auto prefs = world.Trace().OfKind("prefs");
    ASSERT_EQ(prefs.size(), 1u) << "traced within the wait, before the next frame";
    EXPECT_EQ(prefs[0]["ok"], true);
    Prefs::WaitForSaves();  // nothing pending: returns at once
    EXPECT_EQ(world.Trace().OfKind("prefs").size(), 1u);
}

TEST_F(DurablePrefsTest, TemporaryFilesOfInterruptedWritesAreRemovedAtTheNextStart) {
    // Paths are relative to the save folder; missing parents such as cache are created first.
    const auto write = [&](const fs::path& relative, const std::string& text) {
        fs::create_directories((dir_.path() / relative).parent_path());
        std::ofstream(dir_.path() / relative) << text;
    };
    // What a kill during three writes leaves: one temporary file cut short, the files they were to replace whole.
    write("analytics-record.json", R"({"events": [1, 2]})");
    write("analytics-record.json.tmp-4242-0", R"({"events": [1, 2, )");
    write("analytics-record.json.tmp-4242-1", R"({"events": [1, 2, 3]})");
    write("cache/answer.json.tmp-77-12", "{}");
    // Names that only look alike stay.
    write("notes.tmp-draft", "kept");
    // A leftover has a file name, then ".tmp-" and two numbers. This one has a single number, the
    // draft above has none, and the next has no name in front.
    write("level.tmp-12", "kept");
    write(".tmp-1-2", "kept");
    // The clean-up belongs to the world's start, so the files must be in place before it is
    // constructed.
    testing::World world(Settings());
    EXPECT_FALSE(fs::exists(dir_.path() / "analytics-record.json.tmp-4242-0"));
    // Whole, readable JSON, yet removed too: the name decides, not the content.
    EXPECT_FALSE(fs::exists(dir_.path() / "analytics-record.json.tmp-4242-1"));
    EXPECT_FALSE(fs::exists(dir_.path() / "cache/answer.json.tmp-77-12"));
    for (const char* kept : {"analytics-record.json", "notes.tmp-draft", "level.tmp-12", ".tmp-1-2"})
        EXPECT_TRUE(fs::exists(dir_.path() / kept)) << kept;
    // One warning covers all three, with paths relative to the save folder. Their order is part of
    // the text, so it must not depend on how the file system lists them.
    EXPECT_EQ(world.CountLogs(LogLevel::Warning,
                              "Save folder: removed 3 temporary files of interrupted writes: "
                              "analytics-record.json.tmp-4242-0, analytics-record.json.tmp-4242-1, "
                              "cache/answer.json.tmp-77-12"),
              1);
}

}  // namespace
}  // namespace eng
