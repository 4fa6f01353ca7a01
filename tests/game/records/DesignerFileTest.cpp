#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "eng/testing/TestWorld.h"
#include "game/records/AchievementData.h"
#include "game/records/DesignerFile.h"
#include "game/screens/DailyRewardKinds.h"

namespace {

using game::DailyRewardsCalendar;
using game::DesignerFile;

constexpr const char* kGoodCalendar =
    R"({"weeks": [{"rewards": [{"kind": "Money", "amount": 5, "button": "B"}, {"kind": "Money", "amount": 6, "button": "B"}]}]})";

struct FileCase {
    const char* name;
    const char* text;  // nullptr: no such file
};

// The second of three calendars, as the designer may leave it.
const FileCase kCalendarCases[] = {
    {"Good", kGoodCalendar},
    {"RecordBroken", R"({"weeks": 3})"},
    {"RewardBroken", R"({"weeks": [{"rewards": [{"kind": "Money", "amount": "lots", "button": "B"}]}]})"},
    {"NotJson", "{\"weeks\": ["},
    {"Missing", nullptr},
};

struct Outcome {
    std::vector<bool> read;  // per calendar
    std::vector<size_t> weeks;
    std::vector<std::string> errors;
};

std::vector<std::string> AssetErrors(eng::testing::World& world) {
    std::vector<std::string> out;
    for (const eng::LogEntry& e : world.Log().Entries())
        if (e.level == eng::LogLevel::Error && e.message.starts_with("Asset ")) out.emplace_back(e.message);
    return out;
}

enum class Way { AloneFromTheDisk, FolderReadNow, FolderReadAhead };

// The three calendars taken one after the other, as the game scene's build takes them.
Outcome TakeCalendars(const FileCase& c, Way way) {
    eng::testing::World world;
    eng::testing::TempDir root;
    std::filesystem::create_directories(root.path() / "DailyRewards");
    std::ofstream(root.path() / "DailyRewards" / "Calendar1.json") << kGoodCalendar;
    if (c.text) std::ofstream(root.path() / "DailyRewards" / "Calendar2.json") << c.text;
    std::ofstream(root.path() / "DailyRewards" / "Calendar3.json") << kGoodCalendar;
    eng::AssetStore& store = world.Assets();
    store.SetRoot(root.path());
    if (way == Way::FolderReadAhead) {
        store.ReadRecordsAhead<DesignerFile<DailyRewardsCalendar>>("DailyRewards");
        store.ReadAhead({"DailyRewards"});
        while (store.ReadAheadStep(1)) {
        }
        EXPECT_TRUE(AssetErrors(world).empty()) << c.name << ": logged while read ahead";
        // Changed after the reading ahead: the record read then is the one taken.
        std::ofstream(root.path() / "DailyRewards" / "Calendar1.json") << "{";
    }
    Outcome out;
    for (const char* path : {"DailyRewards/Calendar1", "DailyRewards/Calendar2", "DailyRewards/Calendar3"}) {
        std::shared_ptr<const DailyRewardsCalendar> record;
        if (way == Way::AloneFromTheDisk)
            record = store.Load<DailyRewardsCalendar>(path);
        else
            record = game::TakeDesignerRecord<DailyRewardsCalendar>(store, path);
        out.read.push_back(record != nullptr);
        out.weeks.push_back(record ? record->weeks.size() : 0);
        if (record) {
            EXPECT_EQ(record->name, std::filesystem::path(path).filename().string()) << c.name;
        }
    }
    out.errors = AssetErrors(world);
    return out;
}

// A calendar taken from its folder's records, read ahead or not, reads and logs as the file read alone does: each
// fault once, with the file's name, and the other calendars load.
TEST(DesignerFile, ACalendarTakenFromItsFolderReadsAndLogsAsTheFileReadAlone) {
    for (const FileCase& c : kCalendarCases) {
        const Outcome alone = TakeCalendars(c, Way::AloneFromTheDisk);
        EXPECT_EQ(alone.read, (std::vector<bool>{true, c.text == kGoodCalendar, true})) << c.name;
        EXPECT_EQ(alone.errors.size(), c.text == kGoodCalendar ? 0u : 1u) << c.name;
        for (Way way : {Way::FolderReadNow, Way::FolderReadAhead}) {
            const Outcome taken = TakeCalendars(c, way);
            EXPECT_EQ(taken.read, alone.read) << c.name;
            EXPECT_EQ(taken.weeks, alone.weeks) << c.name;
            EXPECT_EQ(taken.errors, alone.errors) << c.name;
        }
    }
}

struct MissionsCase {
    const char* name;
    const char* text;  // nullptr: no such file
    size_t loggedAtFirstTake;
    size_t loggedAfterThreeTakes;
};

// The missions' record, read ahead: nothing is logged during the load, a fault is logged when the record is taken.
// A broken record or a missing file is logged at each take, as each read of the file alone logged it; a malformed
// document only by the folder's read.
const MissionsCase kMissionsCases[] = {
    {"Good", R"({"AchievementList": [{"Key": "GemCol", "EasyProgressGoal": 3}]})", 0, 0},
    {"NoList", R"({"finalPrizeAmount": 10})", 1, 3},
    {"NotJson", "{\"AchievementList\": [", 1, 1},
    {"Missing", nullptr, 1, 3},
};

TEST(DesignerFile, MissionsReadAheadAreLoggedWhenTaken) {
    for (const MissionsCase& c : kMissionsCases) {
        eng::testing::World world;
        eng::testing::TempDir root;
        std::filesystem::create_directories(root.path() / "Missions");
        if (c.text) std::ofstream(root.path() / "Missions" / "Missions.json") << c.text;
        eng::AssetStore& store = world.Assets();
        store.SetRoot(root.path());
        store.ReadRecordsAhead<DesignerFile<game::AchievementData>>("Missions");
        store.ReadAhead({"Missions"});
        while (store.ReadAheadStep(1)) {
        }
        EXPECT_TRUE(AssetErrors(world).empty()) << c.name;
        const auto first = game::AchievementData::Shared();
        const std::vector<std::string> logged = AssetErrors(world);
        EXPECT_EQ(first != nullptr, c.loggedAtFirstTake == 0) << c.name;
        ASSERT_EQ(logged.size(), c.loggedAtFirstTake) << c.name;
        if (!first) {
            EXPECT_TRUE(logged[0].starts_with("Asset Missions/Missions.json")) << c.name << ": " << logged[0];
        } else {
            ASSERT_EQ(first->AchievementList.size(), 1u);
            EXPECT_EQ(first->AchievementList[0].Key, "GemCol");
        }
        // The record stays the store's, and the copy `Load` gives is the same.
        EXPECT_EQ(game::AchievementData::Shared(), first) << c.name;
        EXPECT_EQ(game::AchievementData::Load().AchievementList.size(), first ? 1u : 0u) << c.name;
        EXPECT_EQ(AssetErrors(world).size(), c.loggedAfterThreeTakes) << c.name;
    }
}

}  // namespace
