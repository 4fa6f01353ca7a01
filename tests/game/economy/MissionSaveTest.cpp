#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "eng/json/Json.h"
#include "eng/prefs/PrefsStore.h"
#include "eng/testing/TestWorld.h"
#include "game/economy/AchievementManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/AchievenmentListIngame.h"
#include "support/GameWorld.h"

namespace {

using game::AchievementManager;
using game::AchievementState;

// The state text written without allocating is the JSON library's own, number for number, so a state saved in a
// steady frame reads back as one saved through the library.
TEST(MissionStateText, IsTheLibrarysTextForEveryKindOfProgress) {
    const float progresses[] = {0.0f, 1.0f, 59.0f, 0.5f, 0.1f, 12.75f, 1e7f, 123456.7f, 3.4e38f, 1e-5f};
    for (const float progress : progresses) {
        for (const int step : {0, -1, 2147483647}) {
            AchievementState state(progress, step != 0, step < 0);
            state.LastProgressUpdate = step;
            eng::Json json = eng::Json::object();
            json["Progress"] = static_cast<double>(progress);
            json["LastProgressUpdate"] = step;
            json["Achieved"] = state.Achieved;
            json["Claimed"] = state.Claimed;
            AchievementState::JsonBuffer buffer;
            EXPECT_EQ(state.WriteJson(buffer), json.dump()) << progress << " " << step;
            std::string error;
            const std::optional<AchievementState> back = AchievementState::FromJson(state.ToJson(), error);
            ASSERT_TRUE(back) << error;
            EXPECT_EQ(back->Progress, progress);
        }
    }
    AchievementState broken(std::numeric_limits<float>::quiet_NaN(), false, false);
    AchievementState::JsonBuffer buffer;
    EXPECT_EQ(broken.WriteJson(buffer), R"({"Progress":null,"LastProgressUpdate":0,"Achieved":false,"Claimed":false})");
}

// The game scene at its second level over a save folder on disk, the panel listed: "GemCol" counts.
class MissionSave : public ::testing::Test {
protected:
    static eng::WorldSettings Settings(const eng::testing::TempDir& dir) {
        eng::WorldSettings settings = eng::testing::TestSettings();
        settings.saveDir = dir.path();
        return settings;
    }
    void SetUp() override {
        world_.Start();
        game::LevelManager::Instance()->SetCurrentLevelIndex(1);
        game::AchievenmentListIngame::Instance()->RefreshWindow();
        world_.Writer().Flush();
    }
    // What a kill leaves: the file as the writer has put it on disk, read by a store of its own.
    std::optional<AchievementState> OnDisk(const std::string& key) {
        world_.Writer().WaitFor("");
        const eng::PrefsStore disk(dir_.path() / eng::PrefsStore::kFileName);
        const std::string saved = disk.GetString(game::AchievementManager::StateKey(key));
        if (saved.empty()) return std::nullopt;
        std::string error;
        return AchievementState::FromJson(saved, error);
    }
    static float InMemory(const std::string& key) {
        AchievementManager& m = *AchievementManager::Instance();
        return m.States[static_cast<size_t>(m.FindAchievementIndex(key))].Progress;
    }
    int PrefsSaves() { return static_cast<int>(world_.Trace().OfKind("prefs").size()); }

    eng::testing::TempDir dir_;
    support::GameWorld world_{Settings(dir_)};
};

// A gem taken in play is on disk a second later, with no completion, claim, level load, pause or quit to save it:
// a kill then loses nothing of it.
TEST_F(MissionSave, PartialProgressIsOnDiskWithinASecond) {
    const float before = InMemory("GemCol");
    AchievementManager::Instance()->AddAchievementProgress("GemCol", 1);
    world_.Run(1.0f);
    const std::optional<AchievementState> saved = OnDisk("GemCol");
    ASSERT_TRUE(saved) << "no saved state of the mission";
    EXPECT_EQ(saved->Progress, before + 1);
    EXPECT_FALSE(saved->Achieved);
}

// Progress every frame is batched: at most one save a second, and whatever was gained more than a second ago is
// always on disk.
TEST_F(MissionSave, SteadyProgressIsSavedAtMostOnceASecondAndNeverLagsMoreThanASecond) {
    world_.Run(2.0f);  // whatever the menu saves on its own first
    world_.Trace().ClearCaptured();
    std::vector<float> gained;  // in memory after each frame
    for (int frame = 0; frame < 240; ++frame) {
        AchievementManager::Instance()->AddAchievementProgress("GemCol", 0.125f);
        world_.StepFrame(support::kFrame);
        gained.push_back(InMemory("GemCol"));
        if (frame >= 60 && frame % 30 == 29) {
            const std::optional<AchievementState> saved = OnDisk("GemCol");
            ASSERT_TRUE(saved) << frame;
            EXPECT_GE(saved->Progress, gained[static_cast<size_t>(frame - 60)]) << "more than a second behind";
        }
    }
    world_.Writer().WaitFor("");
    world_.StepFrame(support::kFrame);  // the last write's report
    EXPECT_GE(PrefsSaves(), 3);
    EXPECT_LE(PrefsSaves(), 5) << "4 s of progress";
}

}  // namespace
