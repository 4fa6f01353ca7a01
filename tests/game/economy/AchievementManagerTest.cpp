/*
 * Takes missions from reported progress through completion, claim and tier rise to the full reset,
 * inside a started game scene. The manager marks a mission achieved at its goal; the panel lists a
 * row whose claim button pays gems and counts the claim, and the sixth claim opens the prize popup
 * and raises the tier. Manager, panel and wallet are shared instances, so the scene has to start
 * before they are used. Gems land with a delay, so the world is run on before balances are
 * compared. Broken saves have a fixture of their own, since they must be written before the start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/core/Time.h"
#include "eng/prefs/Prefs.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/screens/AchievenmentListIngame.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/PopupMissionComplete.h"
#include "game/screens/UIAchievement.h"
#include "game/services/ABManager.h"
#include "game/services/AdManager.h"
#include "support/FakeAdBridge.h"
#include "support/GameSceneTest.h"

namespace {

using game::AchievementManager;

// The game scene at its second level, the panel listed: the first three missions count.
struct MissionsTest : support::GameSceneTest {
    // The level index is set before the refresh, so the panel lists for that level. The trace is
    // cleared last, which keeps events of the start-up out of the counts made by Sent.
    void SetUp() override {
        Start();
        Levels().SetCurrentLevelIndex(1);
        Panel().RefreshWindow();
        world.Trace().ClearCaptured();
    }
    static AchievementManager& M() { return *AchievementManager::Instance(); }
    static game::AchievenmentListIngame& Panel() { return *game::AchievenmentListIngame::Instance(); }
    // Returns a reference into the live list, so a later read sees later changes. The key must
    // name an existing mission, because the index is used without a check.
    static const game::AchievementState& State(std::string_view key) {
        return M().States[static_cast<size_t>(M().FindAchievementIndex(key))];
    }
    // Counts exact names since the trace was last cleared.
    int Sent(const std::string& event) {
        int count = 0;
        for (const auto& record : world.Trace().OfKind("analytics"))
            if (record.value("event", "") == event) ++count;
        return count;
    }
    // The listed row of `key`, or nullptr.
    static game::UIAchievement* Row(std::string_view key) {
        for (eng::Transform* child : Panel().itemsContainer->transform()->children())
            if (auto* row = child->gameObject()->GetComponent<game::UIAchievement>(); row && row->key == key)
                return row;
        return nullptr;
    }
    // Found by its object name among the direct children of CompleteUI; renaming or nesting the
    // button makes this return nullptr.
    static eng::ui::Button* ClaimButton(const game::UIAchievement& row) {
        for (eng::Transform* child : row.CompleteUI->transform()->children())
            if (child->gameObject()->name() == "MissionClaimButton")
                return child->gameObject()->GetComponent<eng::ui::Button>();
        return nullptr;
    }
    // Achieves `key` (active or not) and claims it from its row as a finger would, then lets the row shrink away.
    void AchieveAndClaim(std::string_view key, int taps = 1) {
        // Unlock skips the progress gates, which is why missions outside the listed three can be
        // used here as well.
        M().Unlock(M().FindAchievementIndex(key));
        // Opened after the unlock, so that the row is there with its claim button.
        Panel().OpenWindow();
        game::UIAchievement* row = Row(key);
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // line.
        ASSERT_NE(row, nullptr) << key;
        eng::ui::Button* claim = ClaimButton(*row);
        ASSERT_NE(claim, nullptr);
        // Taps come 0.05 s apart on the same button, and Click has to report true for the repeated
        // ones too. A single payment is therefore owed to the claim itself and not to a button
        // that refuses.
        for (int i = 0; i < taps; ++i) {
            EXPECT_TRUE(claim->Click());
            world.StepFrame(0.05f);
        }
        world.Run(0.3f);
    }
};

// ---------------------------------------------------------------- progress

using AchievementManagerProgress = MissionsTest;

TEST_F(AchievementManagerProgress, ReachingTheGoalCompletesAtTheGoalSavesTheJsonAndReportsOnce) {
    // 59 stays one short of the goal. The next report of 3 would make 62 but is held at 60, and
    // the one after it changes nothing and sends no second event.
    for (int i = 0; i < 59; ++i) M().AddAchievementProgress("GemCol", 1);
    EXPECT_FALSE(State("GemCol").Achieved);
    EXPECT_FLOAT_EQ(State("GemCol").Progress, 59);
    M().AddAchievementProgress("GemCol", 3);  // passes the goal of 60
    M().AddAchievementProgress("GemCol", 1);  // already achieved
    EXPECT_TRUE(State("GemCol").Achieved);
    EXPECT_FLOAT_EQ(State("GemCol").Progress, 60);
    // Completion saves at once, without a level load. The text is compared character by character,
    // so the field order and the form 60.0 matter to this check.
    EXPECT_EQ(eng::Prefs::GetString(game::AchievementManager::StateKey("GemCol")),
              R"({"Progress":60.0,"LastProgressUpdate":0,"Achieved":true,"Claimed":false})");
    EXPECT_EQ(Sent("Mission:Completed:GemCol"), 1);
    // The completion event has to go out without dimensions; a missing field and an empty one are
    // both accepted.
    for (const auto& record : world.Trace().OfKind("analytics"))
        if (record.value("event", "") == "Mission:Completed:GemCol") {
            EXPECT_TRUE(!record.contains("dimensions") || record["dimensions"].empty()) << record.dump();
        }
    // The current menu's badge lights for the claim.
    const game::MainMenuUI* menu = game::MainMenuUI::Current();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->refs.missionsNotif->activeSelf());
}

// One situation in which progress must not count. Each row breaks a single condition and leaves
// the others as the fixture set them.
struct GateCase {
    const char* name;
    int levelIndex;
    bool enabled;
    const char* key;
};

const GateCase kGates[] = {
    {"FirstLevel", 0, true, "GemCol"},
    {"MissionsOff", 1, false, "GemCol"},
    {"FourthListed", 1, true, "Key"},  // outside the top three
};

struct AchievementManagerIgnored : MissionsTest, ::testing::WithParamInterface<GateCase> {};

TEST_P(AchievementManagerIgnored, ProgressIsDroppedNotQueued) {
    const GateCase& c = GetParam();
    Levels().SetCurrentLevelIndex(c.levelIndex);
    game::ABManager::Instance()->missionsEnabled = c.enabled;
    M().AddAchievementProgress(c.key, 1);
    // Both gates are opened again before the state is read, so progress that had merely been held
    // back would have its chance to appear.
    game::ABManager::Instance()->missionsEnabled = true;
    Levels().SetCurrentLevelIndex(1);
    EXPECT_FLOAT_EQ(State(c.key).Progress, 0);
    // Two numbers are kept per mission: the reported count rises to 1 here, while the progress
    // toward the goal stays at 0.
    EXPECT_EQ(M().Progress(c.key), 1);               // the report itself arrived
    M().AddAchievementProgress("NoSuchMission", 1);  // ignored without a message
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Gates, AchievementManagerIgnored, ::testing::ValuesIn(kGates),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AchievementManagerProgress, PartialProgressWaitsForTheLevelLoadToBeSaved) {
    // A report below the goal changes the state in memory alone; writing is left to the level
    // load, which is called directly here.
    M().AddAchievementProgress("Finish", 1);
    EXPECT_FALSE(eng::Prefs::HasKey(game::AchievementManager::StateKey("Finish")));
    Panel().OnLevelLoaded(2);
    EXPECT_EQ(eng::Prefs::GetString(game::AchievementManager::StateKey("Finish")),
              R"({"Progress":1.0,"LastProgressUpdate":0,"Achieved":false,"Claimed":false})");
}

// ---------------------------------------------------------------- tiers

struct TierCase {
    int base;
    int tier;
    int expected;
};

TEST(AchievementManagerTiers, RoundUpTheSinglePrecisionProduct) {
    // The tier 1 values fit a factor of 1.2, which as a float lies slightly above 1.2. 100 times
    // it lands just above 120 and rounds up to 121, and 25 times it gives 31, while 10 times it
    // falls on exactly 12. Computing in double precision would give 120 and 30 and fail. The last
    // row shows that a tier beyond 5 leaves the base as it is.
    const TierCase cases[] = {{100, 1, 121}, {25, 1, 31},   {10, 1, 12},   {20, 1, 24},   {50, 1, 61},
                              {100, 2, 150}, {100, 3, 175}, {100, 4, 200}, {100, 5, 220}, {25, 6, 25}};
    for (const TierCase& c : cases) {
        EXPECT_EQ(AchievementManager::RewardAtTier(c.base, c.tier), c.expected) << c.base << " at tier " << c.tier;
        // Goals share the rounding of the rewards, so one expected value serves both.
        EXPECT_FLOAT_EQ(AchievementManager::GoalAtTier(static_cast<float>(c.base), c.tier),
                        static_cast<float>(c.expected));
    }
}

TEST_F(AchievementManagerProgress, TheTierScalesGoalsAndRewardsOnlyWithTiersOn) {
    Panel().SetCurrentTier(1);
    const int gemCol = M().FindAchievementIndex("GemCol");  // 60 gems for 50
    EXPECT_FLOAT_EQ(M().ProgressGoal(gemCol), 60);
    EXPECT_EQ(M().RealValueOfReward(gemCol), 50);
    // The same tier 1 now takes effect: 60 times the float factor falls on exactly 72, but 50
    // times it lands just above 60 and becomes 61.
    game::ABManager::Instance()->missionsTiers = true;
    EXPECT_FLOAT_EQ(M().ProgressGoal(gemCol), 72);
    EXPECT_EQ(M().RealValueOfReward(gemCol), 61);
}

// ---------------------------------------------------------------- claims

using AchievementManagerClaims = MissionsTest;

TEST_F(AchievementManagerClaims, EverySixthClaimPaysTheFinalPrizeAndRaisesTheTier) {
    std::vector<int> counts;
    for (const char* key : {"GemCol", "Finish", "BrkWall", "Boss", "CrimHit", "BdyPart"}) {
        AchieveAndClaim(key);
        // The default of -1 tells a key that was never written from the 0 the counter returns to
        // at the sixth claim.
        counts.push_back(eng::Prefs::GetInt(game::AchievementManager::kCompletedKey, -1));
        EXPECT_TRUE(State(key).Claimed) << key;
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 0}));
    // The sixth claim also clears the row of progress toggles, so the next round of six starts
    // empty.
    for (const auto& toggle : M().progressionToggles) EXPECT_FALSE(toggle->isOn);
    game::PopupMissionComplete* popup = Panel().popUp.Get();
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    // The second button offers five times the prize, 5 x 500.
    EXPECT_EQ(popup->prizeText->text(), "500");
    EXPECT_EQ(popup->buttonText->text(), "2500");
    EXPECT_EQ(Panel().CurrentTier(), 1);
    EXPECT_EQ(eng::Prefs::GetInt(game::AchievenmentListIngame::kCurrentTierKey, -1), 1);
    EXPECT_EQ(Sent("Mission:TiersReached:Silver"), 1);

    // The plain claim pays the prize once, however often it is tapped, and closes.
    world.Run(2.0f);  // the last claim's gems land first
    // Taken after the sixth claim's own gems have landed, so the difference holds the prize alone.
    const int before = game::PlayerCurrency::Instance()->ModifyGems();
    popup->ClaimAmountEarnedOnClick();
    popup->ClaimAmountEarnedOnClick();
    world.Run(2.0f);
    EXPECT_EQ(game::PlayerCurrency::Instance()->ModifyGems() - before, 500);
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    // At the last tier the tier stays and nothing is reported.
    Panel().SetCurrentTier(5);
    // Cleared so that the count of zero below speaks for UpgradeTier alone.
    world.Trace().ClearCaptured();
    Panel().UpgradeTier();
    EXPECT_EQ(Panel().CurrentTier(), 5);
    EXPECT_EQ(eng::Prefs::GetInt(game::AchievenmentListIngame::kCurrentTierKey, -1), 1);
    EXPECT_EQ(world.Trace().OfKind("analytics").size(), 0u);
}

TEST_F(AchievementManagerClaims, TheVideoPaysFiveTimesAndAFailedOneLeavesThePopupUsable) {
    game::PopupMissionComplete* popup = Panel().popUp.Get();
    popup->Display(100);
    game::AdManager* ads = game::AdManager::Instance();
    // Without a video the flag must stay down; if it went up here, no result would come to lower
    // it.
    popup->ClaimAmountMultiOnClick();  // no video ready: nothing
    EXPECT_FALSE(popup->isProcessingReward);
    support::FakeAds(*ads)->rewarded = true;
    popup->ClaimAmountMultiOnClick();
    EXPECT_TRUE(popup->isProcessingReward);
    // A failed video lowers the flag but keeps the popup open and pays nothing, so the next click
    // can start another video.
    ads->ReportRewardedVideoResult(false);
    EXPECT_FALSE(popup->isProcessingReward);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    const int before = game::PlayerCurrency::Instance()->ModifyGems();
    popup->ClaimAmountMultiOnClick();
    ads->ReportRewardedVideoResult(true);
    world.Run(2.0f);
    // Five times the displayed 100, from the successful video alone.
    EXPECT_EQ(game::PlayerCurrency::Instance()->ModifyGems() - before, 500);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(AchievementManagerClaims, AClaimPaysOnceHoweverFastItIsTapped) {
    const int before = game::PlayerCurrency::Instance()->ModifyGems();
    // Four taps within 0.2 s, all before the row has shrunk away.
    AchieveAndClaim("GemCol", 4);
    world.Run(2.0f);
    EXPECT_EQ(game::PlayerCurrency::Instance()->ModifyGems() - before, 50);
    EXPECT_EQ(eng::Prefs::GetInt(game::AchievementManager::kCompletedKey, -1), 1);
    EXPECT_EQ(Row("GemCol"), nullptr);  // claimed: off the list
}

TEST_F(AchievementManagerClaims, ARowTornDownMidClaimStillPaysOnce) {
    const int before = game::PlayerCurrency::Instance()->ModifyGems();
    M().Unlock(M().FindAchievementIndex("Finish"));
    Panel().OpenWindow();
    game::UIAchievement* row = Row("Finish");
    ASSERT_NE(row, nullptr);
    // The claim starts here and the refresh rebuilds the rows under it. The row pointer is not
    // used after that; the outcome is read from the manager and the wallet.
    row->GetRewardOnClick();
    Panel().RefreshWindow();  // e.g. a level loaded under the panel
    world.Run(2.0f);
    EXPECT_TRUE(State("Finish").Claimed);
    EXPECT_EQ(game::PlayerCurrency::Instance()->ModifyGems() - before, 40);
}

// ---------------------------------------------------------------- full reset

using AchievementManagerReset = MissionsTest;

// Every mission before the final one ("WatchAd") achieved and claimed but `unclaimed`.
void AchieveAllBut(std::vector<std::string_view> unclaimed) {
    AchievementManager& m = *AchievementManager::Instance();
    for (size_t i = 0; i < m.States.size(); ++i) {
        // The final mission keeps its state, neither achieved nor claimed. The reset still comes
        // in the test below, so it does not wait for this one.
        if (m.AchievementList[i].Key == m.Designer().FinalAchievementKey) continue;
        // Written straight into the states, so no event is sent, no gems are paid and nothing is
        // counted. States and AchievementList share their index, which this loop relies on.
        m.States[i].Achieved = true;
        m.States[i].Progress = m.ProgressGoal(static_cast<int>(i));
        m.States[i].Claimed =
            std::find(unclaimed.begin(), unclaimed.end(), m.AchievementList[i].Key) == unclaimed.end();
    }
}

TEST_F(AchievementManagerReset, TheLastClaimStartsEveryMissionOverButKeepsTheTier) {
    // The tier is set in the prefs and in memory, since both are checked after the reset.
    eng::Prefs::SetInt(game::AchievenmentListIngame::kCurrentTierKey, 2);
    Panel().SetCurrentTier(2);
    // Two missions get a full set of helper keys, so that their removal can be seen. The loop
    // further down then looks at every mission.
    for (const char* key : {"Key", "Boss"}) {
        eng::Prefs::SetInt(game::MissionKeys::TimerState(key), 0);
        eng::Prefs::SetString(game::MissionKeys::NextClaimTicks(key), "1");
        eng::Prefs::SetInt(game::MissionKeys::ClaimDuration(key), 1800);
        eng::Prefs::SetInt(game::MissionKeys::CurrentClaimDuration(key), 1800);
        eng::Prefs::SetInt(game::MissionKeys::ShownAsNew(key), 1);
    }
    AchieveAllBut({"GemCol"});
    // This is the last open claim, so the reset happens within the call and no time has to pass.
    ASSERT_TRUE(M().ClaimReward(M().FindAchievementIndex("GemCol")));

    for (const auto& mission : M().AchievementList) {
        // The states are written back as fresh values, whereas the timer and new-mark keys are
        // removed altogether.
        EXPECT_EQ(eng::Prefs::GetString(game::AchievementManager::StateKey(mission.Key)),
                  R"({"Progress":0.0,"LastProgressUpdate":0,"Achieved":false,"Claimed":false})");
        for (const std::string& key :
             {game::MissionKeys::TimerState(mission.Key), game::MissionKeys::NextClaimTicks(mission.Key),
              game::MissionKeys::ClaimDuration(mission.Key), game::MissionKeys::CurrentClaimDuration(mission.Key),
              game::MissionKeys::ShownAsNew(mission.Key)})
            EXPECT_FALSE(eng::Prefs::HasKey(key)) << key;
    }
    // The claim just made does not remain as 1; the count starts over with the missions.
    EXPECT_EQ(eng::Prefs::GetInt(game::AchievementManager::kCompletedKey, -1), 0);
    EXPECT_EQ(eng::Prefs::GetInt(game::AchievenmentListIngame::kCurrentTierKey, -1), 2);
    EXPECT_EQ(Panel().CurrentTier(), 2);
}

TEST_F(AchievementManagerReset, WaitsWhileAnAchievedMissionIsUnclaimed) {
    // Two claims are open. The first leaves everything standing, and the second clears both
    // missions, the earlier claimed one included.
    AchieveAllBut({"GemCol", "Finish"});
    ASSERT_TRUE(M().ClaimReward(M().FindAchievementIndex("GemCol")));
    // The reward of "Finish" is not wiped: it can still be claimed, and that claim starts the missions over.
    EXPECT_TRUE(State("Finish").Achieved);
    EXPECT_FALSE(State("Finish").Claimed);
    EXPECT_TRUE(State("GemCol").Claimed);
    ASSERT_TRUE(M().ClaimReward(M().FindAchievementIndex("Finish")));
    EXPECT_FALSE(State("Finish").Achieved);
    EXPECT_FALSE(State("GemCol").Claimed);
}

// ---------------------------------------------------------------- saved data that does not parse

struct BrokenSave {
    const char* name;
    const char* mission;
    const char* value;
};

// Built on the plain scene fixture and not on MissionsTest, whose SetUp would start the game
// before the saves could be written.
struct AchievementManagerBrokenSave : support::GameSceneTest, ::testing::WithParamInterface<BrokenSave> {};

TEST_P(AchievementManagerBrokenSave, IsLoggedAndStartsFresh) {
    const BrokenSave& c = GetParam();
    // A good save of another mission, to show that one bad entry does not cost the rest their
    // progress.
    eng::Prefs::SetString(game::AchievementManager::StateKey("Finish"),
                          R"({"Progress":2.0,"LastProgressUpdate":0,"Achieved":false,"Claimed":false})");
    eng::Prefs::SetString(game::AchievementManager::StateKey(c.mission), c.value);
    // The saves are read during the start, so both have to be written before it.
    Start();
    AchievementManager& m = *AchievementManager::Instance();
    EXPECT_TRUE(world.LoggedErrorContaining({"AchievementState_GemCol", "starts fresh"}));
    const auto& gems = m.States[static_cast<size_t>(m.FindAchievementIndex("GemCol"))];
    EXPECT_FLOAT_EQ(gems.Progress, 0);
    EXPECT_FALSE(gems.Achieved);
    // The other missions keep what they had, and the game goes on to its menu.
    EXPECT_FLOAT_EQ(m.States[static_cast<size_t>(m.FindAchievementIndex("Finish"))].Progress, 2);
    EXPECT_EQ(Flow().GetState(), game::EGamePhase::Menu);
}

// Four ways to be unusable: cut-off text, a value of the wrong kind, a list in place of an object,
// and well-formed JSON with a progress below zero. The last one shows that parsing alone is not
// enough.
const BrokenSave kBrokenSaves[] = {
    {"NotJson", "GemCol", "{\"Progress\":"},
    {"WrongKind", "GemCol", R"({"Progress":"lots","LastProgressUpdate":0})"},
    {"NotAnObject", "GemCol", "[1,2]"},
    {"NegativeProgress", "GemCol", R"({"Progress":-3.0})"},
};

INSTANTIATE_TEST_SUITE_P(Saves, AchievementManagerBrokenSave, ::testing::ValuesIn(kBrokenSaves),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace

namespace {

// A watched video completes the "WatchAd" mission once while it is listed; the close after the reward and a
// video while the mission is not listed count for nothing.
TEST_F(MissionsTest, AWatchedVideoCompletesTheListedWatchAdMissionOnce) {
    game::AdManager* ads = game::AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    const int index = M().FindAchievementIndex("WatchAd");
    ASSERT_GE(index, 0);
    ASSERT_FALSE(M().AchievementList[static_cast<size_t>(index)].isActive) << "the last mission is not listed yet";

    // Neither result counts while the mission is unlisted, and nothing is kept for later: after
    // the listing below it is still not achieved.
    ads->ReportRewardedVideoResult(true);
    ads->ReportRewardedVideoResult(false);
    EXPECT_FALSE(State("WatchAd").Achieved);

    // Listed by setting the flag directly, which spares the test from claiming the missions before
    // it.
    M().AchievementList[static_cast<size_t>(index)].isActive = true;
    ads->ReportRewardedVideoResult(false);  // a video that failed or closed without its reward
    EXPECT_FALSE(State("WatchAd").Achieved);
    ads->ReportRewardedVideoResult(true);
    // The close that follows a reward reports false, and it must not take the completion back.
    ads->ReportRewardedVideoResult(false);
    EXPECT_TRUE(State("WatchAd").Achieved);
    ads->ReportRewardedVideoResult(true);  // the next video
    EXPECT_EQ(Sent("Mission:Completed:WatchAd"), 1);
}

}  // namespace
