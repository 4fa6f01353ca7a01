/*
 * Covers saving files through the world's background writer, from the SDK's file system up to the
 * cache of live-ops answers. An atomic write is queued and reaches the disk later, so a test
 * either reads the file back, which waits for the queue, or calls Flush to learn whether the
 * writes succeeded. One test lowers the process's file size limit to make a write fail.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "eng/io/DurableWriter.h"
#include "eng/testing/TestWorld.h"
#include "sdk/core/io/DefaultFileSystem.h"
#include "sdk/support/SdkTestSupport.h"
#include "sdk/variants/VerdexResponseCache.h"

namespace {

using sdk::TargetDirectory;

// A world saving into a folder of its own, with the file system its SDK code would make.
struct SavingWorld {
    static eng::WorldSettings Settings(const std::filesystem::path& save) {
        eng::WorldSettings s = eng::testing::TestSettings();
        s.saveDir = save;
        return s;
    }
    eng::testing::TempDir save;
    eng::testing::World world{Settings(save.path())};
    std::shared_ptr<sdk::DefaultFileSystem> files = std::make_shared<sdk::DefaultFileSystem>();
};

// Stops every write past `bytes` while it lives, as a full disk would.
class FileSizeLimit {
public:
    // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error instead, and that error is what the test needs.
    explicit FileSizeLimit(rlim_t bytes) : previousHandler_(signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse, so the signal stays ignored for as long as the low limit is in
    // force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int);
};

// Queued writes to one file may replace each other before they reach the disk. How many do depends
// on timing, so only the sum is fixed: 3 written and 17 replaced would pass as well as 20 written.
TEST(DurableFiles, AnAtomicWriteGoesThroughTheWriterAndReadsBackAtOnce) {
    SavingWorld run;
    for (int i = 1; i <= 20; ++i)
        run.files->WriteText(TargetDirectory::Persistent, "quorl/record.json", "version " + std::to_string(i), true);
    EXPECT_EQ(run.files->TryReadText(TargetDirectory::Persistent, "quorl/record.json"), "version 20")
        << "a read waits for the writes queued to its file";
    EXPECT_EQ(run.files->Enumerate(TargetDirectory::Persistent, "quorl"), std::vector<std::string>{"quorl/record.json"})
        << "no temporary file is seen";
    EXPECT_GE(run.world.Writer().Done().written, 1u);
    EXPECT_EQ(run.world.Writer().Done().written + run.world.Writer().Done().replaced, 20u);

    run.files->WriteText(TargetDirectory::Persistent, "quorl/record.json", "direct", false);
    EXPECT_EQ(run.files->ReadText(TargetDirectory::Persistent, "quorl/record.json"), "direct");
}

TEST(DurableFiles, AFailedAtomicWriteLogsAnErrorAndKeepsThePreviousFile) {
    SavingWorld run;
    run.files->WriteText(TargetDirectory::Persistent, "quorl/record.json", "previous", true);
    // Puts "previous" on the disk before the limit starts, so that there is an older file to keep.
    ASSERT_TRUE(run.world.Writer().Flush());
    {
        FileSizeLimit limit(4096);
        run.files->WriteText(TargetDirectory::Persistent, "quorl/record.json", std::string(64 * 1024, 'x'), true);
        // The flush has to happen inside this block. The write is queued, and once the limit is
        // lifted its 65536 bytes would no longer run into the 4096 allowed.
        EXPECT_FALSE(run.world.Writer().Flush());
    }
    EXPECT_EQ(sdktest::CountLogsStartingWith(run.world, eng::LogLevel::Error, "Could not save a file. "), 1);
    EXPECT_EQ(run.files->ReadText(TargetDirectory::Persistent, "quorl/record.json"), "previous");
    EXPECT_EQ(run.files->Enumerate(TargetDirectory::Persistent, "quorl").size(), 1u) << "no temporary file is left";
}

TEST(DurableFiles, TheAnswerCacheWrittenThroughTheWriterReadsBack) {
    SavingWorld run;
    Verdex::VerdexResponseData data;
    data.ConfigHash = "h7";
    data.Config = eng::Json{{"V", 7}};
    Verdex::VerdexResponseCache cache(run.files);
    eng::Task<void> saved = cache.Save(data, 1);
    ASSERT_TRUE(run.world.Writer().Flush());
    // The writer is finished after the flush, but the task completes on the main thread, which
    // takes a frame. No virtual time passes.
    run.world.StepFrame(0);
    EXPECT_TRUE(saved.IsCompleted()) << "the save completes once the writer is done with it";
    EXPECT_EQ(Verdex::VerdexResponseCache::PendingWrites(), 0);

    // A new cache object, so the answer has to come from the file and not from the memory of the
    // one that saved it.
    const std::optional<Verdex::VerdexResponseData> loaded = Verdex::VerdexResponseCache(run.files).Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ConfigHash, "h7");
    EXPECT_EQ(loaded->Config, data.Config);
}

}  // namespace
