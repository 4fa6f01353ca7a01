/*
 * Follows the game flow from a won level through the bonus offer into the bonus run and back to
 * the menu. The fixture brings the flow to the offer by taps and a forced win; the parameterised
 * test then checks which runner model, speed and footsteps a bonus type gives. Two plain tests
 * cover the return after the chest fight and the delayed direct entry. Phases are compared from a
 * mark taken just before the step under test, so earlier ones do not count.
 */
#include <gtest/gtest.h>

#include "eng/ui/Widgets.h"
#include "game/economy/AchievementManager.h"
#include "game/gameplay/FootstepPlayer.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/gameplay/WorldManager.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::EGamePhase;

/// How the runner looks in a bonus level of each type.
struct BonusTypeCase {
    // Stored under the remote key BONUS_LEVEL_TYPE and also used in the test's name, so it must be
    // unique in the table.
    int type;
    // Exactly one of these is true in each row, which also proves that the other two models are
    // hidden.
    bool male, female, zorvak;
    bool charging;
    float forwardSpeed;
    game::SoundContext footsteps;
};

// Type 7 expects the same as type 1: a number without a runner of its own falls back to the male
// model at normal pace. Type 2 alone charges, at 700 x 1.25 = 875 instead of 500.
const BonusTypeCase kBonusTypes[] = {
    {.type = 0,
     .male = false,
     .female = true,
     .zorvak = false,
     .charging = false,
     .forwardSpeed = 500.0f,
     .footsteps = game::SoundContext::Gameplay},
    {.type = 1,
     .male = true,
     .female = false,
     .zorvak = false,
     .charging = false,
     .forwardSpeed = 500.0f,
     .footsteps = game::SoundContext::Gameplay},
    {.type = 2,
     .male = false,
     .female = false,
     .zorvak = true,
     .charging = true,
     .forwardSpeed = 700.0f * 1.25f,
     .footsteps = game::SoundContext::HeroGranock},
    {.type = 7,
     .male = true,
     .female = false,
     .zorvak = false,
     .charging = false,
     .forwardSpeed = 500.0f,
     .footsteps = game::SoundContext::Gameplay},
};

struct BonusLevel : support::GameSceneTest, ::testing::WithParamInterface<BonusTypeCase> {
    /// Wins a level that has a bonus level and accepts the offer.
    void ReachTheOffer() {
        Start();
        Flow().TapCallback();
        // Must be set before the tap on the success screen, because that tap decides whether the
        // offer is made.
        Levels().currentBonusLevel = game::BonusLevelData{};
        Levels().OnLevelEnded(true);
        Flow().TapCallback();
        // ASSERT leaves only this helper, which is why it returns void; the calling test carries
        // on after a failure here.
        ASSERT_EQ(Flow().GetState(), EGamePhase::BonusStageSelect);
    }
    // A hidden object counts as absent, so the tests rely on Find returning null for it.
    bool Shown(const char* name) { return world.Find(name) != nullptr; }
};

TEST_P(BonusLevel, TheTypeChoosesTheRunnersModelAndPace) {
    const BonusTypeCase& c = GetParam();
    // Read again by the bonus entry, so a value set now counts.
    Remote().Ints.AddOrSet("BONUS_LEVEL_TYPE", c.type);
    ReachTheOffer();
    // Any value other than 0 would do; it makes the reset to world 0, checked at the end, visible.
    game::WorldManager::Instance()->currentWorldIndex = 3;
    const size_t mark = Phases().size();

    Flow().TapCallback();

    EXPECT_EQ(PhasesSince(mark), (std::vector<std::string>{"Gameplay"}));
    EXPECT_TRUE(Levels().isInBonusLevel);
    EXPECT_EQ(Shown("MaleModel"), c.male);
    EXPECT_EQ(Shown("FemaleModel"), c.female);
    EXPECT_EQ(Shown("ZorvakModel"), c.zorvak);
    EXPECT_EQ(game::Player::Instance()->refs.playerAnimation->IsChargeAnimationOn(), c.charging);
    EXPECT_FLOAT_EQ(game::RunnerSpeeds::Instance()->forwardSpeed, c.forwardSpeed);
    EXPECT_EQ(game::FootstepPlayer::Instance()->soundContext, c.footsteps);
    EXPECT_FALSE(Shown("ArmorWindow"));
    EXPECT_FALSE(Shown("RestartLevelButton"));
    EXPECT_FALSE(Shown("LevelDisplay"));
    EXPECT_FALSE(Shown("PreGameplayButtons"));
    EXPECT_FALSE(Shown("BonusLevelSelectUI"));
    EXPECT_EQ(game::WorldManager::Instance()->currentWorldIndex, 0);
}

// The names come out as Type0, Type1, Type2 and Type7.
INSTANTIATE_TEST_SUITE_P(Types, BonusLevel, ::testing::ValuesIn(kBonusTypes),
                         [](const auto& param) { return "Type" + std::to_string(param.param.type); });

using BonusLevelRound = BonusLevel;

// Runs on the same fixture under another suite name, as a plain test. There is no table row here,
// so GetParam must not be called, and the bonus type is left as the scene has it.
TEST_F(BonusLevelRound, TheChestFightEndsInBonusSuccessAndItsTapReturnsToTheMenu) {
    ReachTheOffer();
    Flow().TapCallback();
    // The won level's screen does not stay up over the bonus run.
    EXPECT_FALSE(Shown("LevelSuccessUI"));
    Flow().ChangeState(EGamePhase::BonusStageSuccess);  // the chest fight's end
    EXPECT_TRUE(Shown("BonusLevelSuccessUI"));
    EXPECT_EQ(game::AchievementManager::Instance()->Progress("BnsLvl"), 1);
    // Entering the phase arms the continuation that the button click below uses up.
    EXPECT_TRUE(Flow().IsWaitingForTap());

    eng::GameObject* screen = world.Find("BonusLevelSuccessUI");
    auto* carryOn = screen->GetComponentInChildren<eng::ui::Button>();
    ASSERT_NE(carryOn, nullptr);
    EXPECT_TRUE(carryOn->Click());

    EXPECT_FALSE(Shown("BonusLevelSuccessUI"));
    EXPECT_EQ(Flow().GetState(), EGamePhase::Menu);
    EXPECT_FALSE(Levels().isInBonusLevel);
    EXPECT_TRUE(Shown("MaleModel"));
    EXPECT_FALSE(Shown("ZorvakModel"));
    EXPECT_FALSE(Shown("FemaleModel"));
    EXPECT_FALSE(Shown("PreGameplayUI"));  // hidden with the HUD in the menu
}

TEST_F(BonusLevelRound, GoingStraightToTheBonusLevelWaitsOneSecondOfGameTimeBehindTheFade) {
    ReachTheOffer();
    Flow().StartRoutine(Flow().GoStraightToBonusLevelRoutine());
    EXPECT_TRUE(Shown("Fade"));
    // The two steps straddle the second: at 0.9 s nothing has changed, at 1.1 s the run has begun.
    // The exact frame of the switch is left open.
    world.StepSeconds(0.9, support::kFrame);
    EXPECT_EQ(Flow().GetState(), EGamePhase::BonusStageSelect);
    world.StepSeconds(0.2, support::kFrame);
    EXPECT_EQ(Flow().GetState(), EGamePhase::Gameplay);
    EXPECT_TRUE(Levels().isInBonusLevel);
    EXPECT_FALSE(Shown("Fade"));
}

}  // namespace
}  // namespace gametest
