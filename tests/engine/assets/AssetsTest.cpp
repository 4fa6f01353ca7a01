#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"

namespace enginetest {
namespace {

// A designer record as the game declares one: its reader sits next to it.
struct ToyData {
    std::string name;
    int speed = 0;
};

// Bad input is reported in two ways: a value that is not an object sets the error and returns
// false, while a missing or mistyped "speed" throws from at() or get(). The loader has to handle
// both, and the folder test below covers both.
bool ReadAsset(const nlohmann::ordered_json& json, ToyData& out, std::string& error) {
    if (!json.is_object()) {
        error = "not an object";
        return false;
    }
    out.speed = json.at("speed").get<int>();  // throws on a record of the wrong shape
    return true;
}

}  // namespace
}  // namespace enginetest

// Marks ToyData as taking its name from its file, so that a.json loads with the name "a" though
// its reader sets none. A specialization has to stand in a namespace that encloses eng, which is
// why enginetest is closed before it and opened again after it. It must also come before the first
// load that uses it.
template <>
inline constexpr bool eng::kNamedByFile<enginetest::ToyData> = true;

namespace enginetest {
namespace {

class AssetsTest : public ::testing::Test {
protected:
    AssetsTest() : world(Settings(data.path())) {}
    // Static, because it runs while the constructor is still setting up the members.
    static eng::WorldSettings Settings(const std::filesystem::path& dataDir) {
        eng::WorldSettings s = eng::testing::TestSettings();
        s.dataDir = dataDir;
        return s;
    }
    // Folders are made first because ofstream does not create them. The temporary stream closes at
    // the end of its statement, so the text is on disk before the next load, and a second write to
    // the same path replaces the old text.
    void Write(const std::string& relative, const std::string& text) {
        const auto file = data.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    static std::vector<std::string> Describe(const std::vector<std::shared_ptr<ToyData>>& records) {
        std::vector<std::string> out;
        for (const auto& r : records) out.push_back(r->name + "=" + std::to_string(r->speed));
        return out;
    }

    // Must stay declared before world: members are built in this order, and the world's settings
    // need the folder's path. Destruction runs in reverse, so the folder outlives the world.
    eng::testing::TempDir data;
    eng::testing::World world;
};

TEST_F(AssetsTest, LoadAllReadsAFolderInFileNameOrderAndSkipsBrokenRecords) {
    Write("Toys/b.json", R"({"speed": 2})");
    Write("Toys/a.json", R"({"speed": 1})");
    Write("Toys/C.json", R"({"speed": 3})");  // byte order: upper case first
    Write("Toys/broken.json", R"({"speed": )");
    Write("Toys/wrong shape.json", R"({"speed": "fast"})");
    Write("Toys/missing field.json", R"({"pace": 1})");
    Write("Toys/list.json", R"([1, 2])");
    Write("Toys/notes.txt", "not a record");
    Write("Toys/z.json", R"({"speed": 26})");
    // Five of the nine files drop out: four broken records and notes.txt, which has another
    // extension. One bad file does not end the loading, as z.json still arrives after them.
    EXPECT_EQ(Describe(world.Assets().LoadAll<ToyData>("Toys")),
              (std::vector<std::string>{"C=3", "a=1", "b=2", "z=26"}));
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Asset Toys/broken.json is not valid JSON"), 1);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Asset Toys/list.json: not an object"), 1);
    // Only the start of these messages is compared, because both failures are exceptions whose
    // text comes from the JSON library.
    for (const char* file : {"Asset Toys/wrong shape.json: ", "Asset Toys/missing field.json: "})
        EXPECT_TRUE(world.Log().ContainsFragment(file)) << file;
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(world.Assets().LoadAll<ToyData>("Nowhere").empty());
}

TEST_F(AssetsTest, AFilePastTheSizeLimitIsRefusedWithItsNameAndSizeAndTheOthersLoad) {
    Write("Toys/a.json", R"({"speed": 1})");
    // 10.5 MB of one record is refused unread; one of exactly the limit is read.
    Write("Toys/huge.json", R"({"speed": 2, "pad": ")" + std::string(10'500'000, '9') + R"("})");
    // The text around the padding is 23 characters, 21 before it and 2 after, so the file is
    // exactly 1048576 bytes. One more byte would put it past the limit.
    Write("Toys/limit.json", R"({"speed": 3, "pad": ")" + std::string(1024 * 1024 - 23, '9') + R"("})");
    EXPECT_EQ(Describe(world.Assets().LoadAll<ToyData>("Toys")), (std::vector<std::string>{"a=1", "limit=3"}));
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error,
                              "Asset Toys/huge.json is 10500023 bytes, past the limit of 1048576; it is not read"),
              1);
    Write("Single/huge.json", R"({"speed": 2, "pad": ")" + std::string(2'000'000, '9') + R"("})");
    // A single load applies the same limit and gives null for a refused file.
    EXPECT_EQ(world.Assets().Load<ToyData>("Single/huge"), nullptr);
    EXPECT_TRUE(world.Log().ContainsFragment("Asset Single/huge.json is 2000023 bytes, past the limit of 1048576"));
}

TEST_F(AssetsTest, RegisteredRecordsStandInForTheFiles) {
    Write("Toys/a.json", R"({"speed": 1})");
    Write("Single/one.json", R"({"speed": 5})");
    auto fake = std::make_shared<ToyData>();
    fake->name = "fake";
    fake->speed = 9;
    world.Assets().Register<ToyData>("Toys", {fake});
    // The registered list replaces the folder and is not merged with it, so a.json is absent.
    EXPECT_EQ(Describe(world.Assets().LoadAll<ToyData>("Toys")), std::vector<std::string>{"fake=9"});
    ASSERT_NE(world.Assets().Load<ToyData>("Single/one"), nullptr);
    EXPECT_EQ(world.Assets().Load<ToyData>("Single/one")->speed, 5);
    // This takes effect even though the same path was already loaded from disk just above.
    world.Assets().RegisterOne<ToyData>("Single/one", fake);
    EXPECT_EQ(world.Assets().Load<ToyData>("Single/one")->speed, 9);
    EXPECT_EQ(world.Assets().Load<ToyData>("Single/missing"), nullptr);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Asset Single/missing.json is missing"), 1);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// An asynchronous load reads the folders its scene names over its loading frames, done the frame before the
// last; the build then takes those documents instead of the disk (a file changed after its reading ahead shows
// its old text, which is how this test sees it: the load is held meanwhile, so that its build waits for the
// activation), a broken file is logged when the build reads it, as before, and what the build leaves is dropped
// after the frame's starts.
TEST_F(AssetsTest, AnAsynchronousLoadReadsItsScenesFoldersAheadOverItsFrames) {
    for (int i = 0; i < 8; ++i) Write("Toys/t" + std::to_string(i) + ".json", R"({"speed": 1})");
    Write("Toys/zbroken.json", "{");
    Write("Single/one.json", R"({"speed": 5})");
    Write("Unused/u.json", R"({"speed": 7})");
    std::vector<std::string> built;
    int single = 0;
    world.RegisterScene("Splash", [](eng::Scene&) {});
    const int game = world.RegisterScene("Game", [&](eng::Scene&) {
        built = Describe(world.Assets().LoadAll<ToyData>("Toys"));
        single = world.Assets().Load<ToyData>("Single/one")->speed;
    });
    world.SetSceneReadAhead(game, {"Toys", "Single", "Unused"});
    world.LoadSceneNow(0);
    const auto op = world.LoadSceneAsync(game);
    op->SetAllowSceneActivation(false);
    EXPECT_EQ(world.Assets().ReadAheadQueued(), 11u);
    std::vector<size_t> queued;
    for (int frame = 1; frame < 9; ++frame) {
        world.StepFrame(1.0f / 60);
        queued.push_back(world.Assets().ReadAheadQueued());
    }
    EXPECT_EQ(queued, (std::vector<size_t>{9, 7, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(world.Assets().ReadAheadCount(), 11u);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Asset Toys/zbroken.json is not valid JSON"), 0);
    for (int i = 0; i < 8; ++i) Write("Toys/t" + std::to_string(i) + ".json", R"({"speed": 2})");
    Write("Single/one.json", R"({"speed": 6})");
    Write("Unused/u.json", R"({"speed": 8})");

    op->SetAllowSceneActivation(true);
    world.StepFrame(1.0f / 60);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(built, (std::vector<std::string>{"t0=1", "t1=1", "t2=1", "t3=1", "t4=1", "t5=1", "t6=1", "t7=1"}));
    EXPECT_EQ(single, 5);
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Asset Toys/zbroken.json is not valid JSON"), 1);
    EXPECT_EQ(world.Assets().ReadAheadCount(), 0u);
    EXPECT_EQ(Describe(world.Assets().LoadAll<ToyData>("Unused")), std::vector<std::string>{"u=8"});
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// The records of a folder declared to be read ahead are read there too, once its files are: the build takes them
// (a file changed after the reading ahead shows its old text; the load is held meanwhile, so that its build waits
// for the activation), a broken file and a broken record are logged when
// the build takes them, once and in the order a read from the disk logs them, and records not taken are dropped
// with the documents after the frame's starts.
TEST_F(AssetsTest, RecordsDeclaredAheadAreReadDuringTheLoadAndLoggedWhenTaken) {
    Write("Toys/a.json", R"({"speed": 1})");
    Write("Toys/b.json", R"({"speed": "fast"})");
    Write("Toys/c.json", "{");
    Write("Toys/d.json", R"({"speed": 4})");
    Write("Other/o.json", R"({"speed": 6})");
    world.Assets().ReadRecordsAhead<ToyData>("Toys");
    world.Assets().ReadRecordsAhead<ToyData>("Other");
    std::vector<std::string> built;
    world.RegisterScene("Splash", [](eng::Scene&) {});
    const int game =
        world.RegisterScene("Game", [&](eng::Scene&) { built = Describe(world.Assets().LoadAll<ToyData>("Toys")); });
    world.SetSceneReadAhead(game, {"Toys", "Other"});
    world.LoadSceneNow(0);
    const auto op = world.LoadSceneAsync(game);
    op->SetAllowSceneActivation(false);
    EXPECT_EQ(world.Assets().ReadAheadQueued(), 7u);  // five files, then two folders' records
    const auto assetErrors = [&] {
        std::vector<std::string> out;
        for (const eng::LogEntry& e : world.Log().Entries())
            if (e.level == eng::LogLevel::Error && e.message.starts_with("Asset ")) out.emplace_back(e.message);
        return out;
    };
    for (int frame = 1; frame < 9; ++frame) world.StepFrame(1.0f / 60);
    EXPECT_EQ(world.Assets().ReadAheadQueued(), 0u);
    EXPECT_EQ(world.Assets().ReadAheadCount(), 2u);
    EXPECT_TRUE(assetErrors().empty());
    Write("Toys/a.json", R"({"speed": 2})");
    Write("Other/o.json", R"({"speed": 8})");

    op->SetAllowSceneActivation(true);
    world.StepFrame(1.0f / 60);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(built, (std::vector<std::string>{"a=1", "d=4"}));
    const std::vector<std::string> taken = assetErrors();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], "Asset Toys/c.json is not valid JSON");
    EXPECT_TRUE(taken[1].starts_with("Asset Toys/b.json: ")) << taken[1];
    EXPECT_EQ(Describe(world.Assets().LoadAll<ToyData>("Toys")), (std::vector<std::string>{"a=1", "d=4"}));
    EXPECT_EQ(assetErrors(), taken);
    EXPECT_EQ(world.Assets().ReadAheadCount(), 0u);
    EXPECT_EQ(Describe(world.Assets().LoadAll<ToyData>("Other")), std::vector<std::string>{"o=8"});

    // Read again from the disk: the same faults, in the same order.
    world.Assets().Unload();
    EXPECT_EQ(Describe(world.Assets().LoadAll<ToyData>("Toys")), (std::vector<std::string>{"a=2", "d=4"}));
    const std::vector<std::string> all = assetErrors();
    EXPECT_EQ(std::vector<std::string>(all.begin() + 2, all.end()), taken);
}

}  // namespace
}  // namespace enginetest
