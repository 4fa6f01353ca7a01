#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "eng/core/Time.h"
#include "eng/prefs/Prefs.h"
#include "eng/scene/Facades.h"
#include "eng/ui/Widgets.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/screens/AchievenmentListIngame.h"
#include "game/screens/UIAchievement.h"
#include "game/services/ABManager.h"
#include "support/GameSceneTest.h"

namespace {

using game::AchievementManager;
using game::UIAchievement;

TEST(UIAchievementTimeLeft, CountsWholeDaysAsHours) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    const Case cases[] = {{1799, "29min 59s"}, {3600, "1h"},   {3605, "1h 0min 5s"},  {600, "10min"},
                          {0, "0s"},           {86400, "24h"}, {90061, "25h 1min 1s"}};
    for (const Case& c : cases)
        EXPECT_EQ(UIAchievement::TimeLeftText(c.seconds * eng::DateTime::TicksPerSecond), c.text) << c.seconds;
}

// The game scene at its second level with the first mission claimed, so the fourth definition ("Key") enters the
// top three for the first time when the panel lists the missions again.
struct UIAchievementTimer : support::GameSceneTest {
    void Begin(int timerSeconds = 0) {
        if (timerSeconds > 0) Remote().Ints.AddOrSet("MISSION_TIMER_VALUE_IN_SEC", timerSeconds);
        Start();
        Levels().SetCurrentLevelIndex(1);
        AchievementManager& m = *AchievementManager::Instance();
        const int first = m.FindAchievementIndex("GemCol");
        m.States[static_cast<size_t>(first)] = game::AchievementState(60, true, true);
        opened = eng::Clock::Now().Ticks();
        Panel().OpenWindow();
    }
    static game::AchievenmentListIngame& Panel() { return *game::AchievenmentListIngame::Instance(); }
    static UIAchievement* Row(std::string_view key) {
        for (eng::Transform* child : Panel().itemsContainer->transform()->children())
            if (auto* row = child->gameObject()->GetComponent<UIAchievement>(); row && row->key == key) return row;
        return nullptr;
    }
    static bool Active(std::string_view key) {
        const AchievementManager& m = *AchievementManager::Instance();
        return m.AchievementList[static_cast<size_t>(m.FindAchievementIndex(key))].isActive;
    }
    static float Progress(std::string_view key) {
        const AchievementManager& m = *AchievementManager::Instance();
        return m.States[static_cast<size_t>(m.FindAchievementIndex(key))].Progress;
    }
    int64_t opened = 0;
};

TEST_F(UIAchievementTimer, TheFourthDefinitionWaitsItsCooldownBeforeItCounts) {
    Begin();
    UIAchievement* row = Row("Key");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(eng::Prefs::GetInt(game::MissionKeys::ShownAsNew("Key"), 0), 1);
    EXPECT_EQ(eng::Prefs::GetInt(game::MissionKeys::TimerState("Key"), 0), 1);
    EXPECT_EQ(eng::Prefs::GetInt(game::MissionKeys::ClaimDuration("Key"), 0), 1800);
    EXPECT_EQ(eng::Prefs::GetString(game::MissionKeys::NextClaimTicks("Key")),
              std::to_string(opened + 1800 * eng::DateTime::TicksPerSecond));
    EXPECT_TRUE(row->timerOverlay->activeSelf());
    EXPECT_EQ(row->timerTMP->text(), "30min");
    world.Run(1.05f);  // the label refreshes once a second
    EXPECT_EQ(row->timerTMP->text(), "29min 59s");

    // Waiting, it counts nothing; the other listed missions do.
    AchievementManager::Instance()->AddAchievementProgress("Key", 1);
    AchievementManager::Instance()->AddAchievementProgress("Finish", 1);
    EXPECT_FLOAT_EQ(Progress("Key"), 0);
    EXPECT_FLOAT_EQ(Progress("Finish"), 1);

    // The wall clock reaches the end: the row ends its timer within a second and the mission counts.
    world.AdvanceWallClock(1800);
    world.Run(1.1f);
    EXPECT_EQ(eng::Prefs::GetInt(game::MissionKeys::TimerState("Key"), -1), 0);
    EXPECT_TRUE(Active("Key"));
    AchievementManager::Instance()->AddAchievementProgress("Key", 1);
    EXPECT_FLOAT_EQ(Progress("Key"), 1);
    // Its length was taken once: it is not asked for again.
    EXPECT_EQ(eng::Prefs::GetInt(game::MissionKeys::ClaimDuration("Key"), 0), 1800);
}

TEST_F(UIAchievementTimer, ACooldownOfWholeDaysStillRuns) {
    Begin(86400);
    UIAchievement* row = Row("Key");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->timerTMP->text(), "24h");
    world.Run(1.05f);
    EXPECT_EQ(row->timerTMP->text(), "23h 59min 59s");
    EXPECT_FALSE(Active("Key"));
    EXPECT_EQ(eng::Prefs::GetInt(game::MissionKeys::TimerState("Key"), -1), 1);
}

TEST_F(UIAchievementTimer, AnUnreadableEndIsLoggedAndTheCooldownStartsAgain) {
    eng::Prefs::SetInt(game::MissionKeys::TimerState("Key"), 1);
    eng::Prefs::SetString(game::MissionKeys::NextClaimTicks("Key"), "soon");
    Begin();
    EXPECT_TRUE(world.LoggedErrorContaining({"Mission_Key_NextClaimTicks", "soon"}));
    EXPECT_EQ(eng::Prefs::GetString(game::MissionKeys::NextClaimTicks("Key")),
              std::to_string(opened + 1800 * eng::DateTime::TicksPerSecond));
    ASSERT_NE(Row("Key"), nullptr);
    EXPECT_EQ(Row("Key")->timerTMP->text(), "30min");
}

}  // namespace

namespace {

// What a row shows: each shown object's name, and the texts, pictures and fills of its shown labels and images.
std::string Shown(const eng::Transform& at, bool shown = true) {
    const eng::GameObject& object = *at.gameObject();
    shown = shown && object.activeSelf();
    if (!shown) return {};
    std::string text = object.name();
    if (const auto* label = object.GetComponent<eng::ui::Label>()) text += "\"" + label->text() + "\"";
    if (const auto* image = object.GetComponent<eng::ui::Image>())
        text += "[" + image->sprite + " " + std::to_string(image->fillAmount()) + "]";
    text += "{";
    for (const eng::Transform* child : at.children()) text += Shown(*child, shown);
    return text + "}";
}

std::vector<std::string> ShownRows() {
    std::vector<std::string> rows;
    for (const eng::Transform* child : UIAchievementTimer::Panel().itemsContainer->transform()->children())
        rows.push_back(Shown(*child));
    return rows;
}

game::AchievementState& StateOf(std::string_view key) {
    AchievementManager& m = *AchievementManager::Instance();
    return m.States[static_cast<size_t>(m.FindAchievementIndex(key))];
}

// Lists the missions again into new rows only.
void RebuildFromScratch() {
    eng::Transform& container = *UIAchievementTimer::Panel().itemsContainer->transform();
    const std::vector<eng::Transform*> rows(container.children().begin(), container.children().end());
    for (eng::Transform* row : rows) {
        row->SetParent(nullptr, false);
        eng::Objects::Destroy(row->gameObject());
    }
    UIAchievementTimer::Panel().RefreshWindow();
}

}  // namespace

// A level load lists the missions again into the rows it already has: after any change of the missions, the kept
// rows show what new rows would, row by row, and never a mission's texts or claim in another's row.
TEST_F(UIAchievementTimer, KeptRowsShowWhatNewRowsWould) {
    using game::AchievementState;
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"nothing changed", [] {}},
        {"progress counted", [] { StateOf("Finish").Progress = 2; }},
        {"a mission achieved", [] { StateOf("Finish") = AchievementState(3, true, false); }},
        {"a mission claimed: the rows below move up", [] { StateOf("Finish") = AchievementState(3, true, true); }},
        {"a hidden mission achieved", [] { StateOf("BdyPrtTans") = AchievementState(1, true, false); }},
        {"a cooldown ended",
         [this] {
             world.AdvanceWallClock(1800);
             world.Run(1.1f);
         }},
        {"the first missions claimed",
         [] {
             for (const char* key : {"BrkWall", "Key", "BdyPart"}) StateOf(key) = AchievementState(1, true, true);
         }},
    };
    Begin();
    for (const Case& c : cases) {
        c.change();
        // Each compared a frame on, once the rows' loading icons have looked at the ads.
        Panel().RefreshWindow();
        world.Run(support::kFrame);
        const std::vector<std::string> kept = ShownRows();
        RebuildFromScratch();
        world.Run(support::kFrame);
        EXPECT_EQ(kept, ShownRows()) << c.name;
        Panel().RefreshWindow();  // the next case starts from kept rows
    }
}

// A claim under way when the list is made again: its row is not kept, and the reward is paid once, as the row
// goes, however often its mission's claim is pressed.
TEST_F(UIAchievementTimer, ARowMidClaimIsNotKept) {
    Begin();
    AchievementManager& m = *AchievementManager::Instance();
    const int finish = m.FindAchievementIndex("Finish");
    m.States[static_cast<size_t>(finish)] = game::AchievementState(3, true, false);
    Panel().RefreshWindow();
    UIAchievement* row = Row("Finish");
    ASSERT_NE(row, nullptr);
    const int before = game::PlayerCurrency::Instance()->ModifyGems();
    row->GetRewardOnClick();
    Panel().RefreshWindow();
    world.Run(0.5f);
    EXPECT_EQ(game::PlayerCurrency::Instance()->ModifyGems() - before, m.RealValueOfReward(finish));
    EXPECT_TRUE(m.States[static_cast<size_t>(finish)].Claimed);
    if (UIAchievement* again = Row("Finish")) again->GetRewardOnClick();
    world.Run(0.5f);
    Panel().RefreshWindow();
    EXPECT_EQ(game::PlayerCurrency::Instance()->ModifyGems() - before, m.RealValueOfReward(finish));
    EXPECT_EQ(Row("Finish"), nullptr);
}
