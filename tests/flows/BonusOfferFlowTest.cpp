#include <gtest/gtest.h>

#include <string>

#include "app/Autopilot.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/BonusLevelsUnlockManager.h"
#include "game/gameplay/LevelManager.h"
#include "sdk/variables/Config.h"
#include "support/GameWorld.h"

namespace app {
namespace {

using game::EGamePhase;

/// How a run through the bonus offer ended for the autopilot.
struct OfferOutcome {
    EGamePhase phase = EGamePhase::None;
    bool bonusLevel = false;
    double seconds = 0;  // from the offer's opening to the phase after it
};

// A won level that offers a bonus level, and the autopilot in front of the offer until the game moves on.
OfferOutcome AnswerTheOffer(int seed, bool freePlay) {
    support::GameWorld world;
    if (freePlay) {
        Orbane::Config::PexoDatabase().Booleans.AddOrSet("BONUS_LEVEL_AFTER_EVERY_BOSS_LEVEL", true);
        world.Prefs().SetInt(game::BonusLevelsUnlockManager::ARE_BONUS_LEVELS_UNLOCKED_KEY, 1);
    }
    world.Start();
    game::GameManager& flow = *game::GameManager::Instance();
    game::LevelManager& levels = *game::LevelManager::Instance();
    flow.TapCallback();
    levels.currentBonusLevel = game::BonusLevelData{};
    levels.OnLevelEnded(true);
    flow.TapCallback();
    EXPECT_EQ(flow.GetState(), EGamePhase::BonusStageSelect);
    Autopilot autopilot(seed);
    const double start = world.Time().unscaledTime;
    for (int frame = 0; frame < 60 * 20 && flow.GetState() == EGamePhase::BonusStageSelect; ++frame) {
        world.StepFrame(support::kFrame);
        autopilot.Step(world);
    }
    return {flow.GetState(), levels.isInBonusLevel, world.Time().unscaledTime - start};
}

TEST(BonusOfferFlow, WithoutAVideoTheAutopilotDeclinesTheOfferOnceItsCloseButtonShows) {
    for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const OfferOutcome outcome = AnswerTheOffer(seed, false);
        EXPECT_EQ(outcome.phase, EGamePhase::Menu);
        EXPECT_FALSE(outcome.bonusLevel);
        // The close button after 2.5 s, a reaction time (twice when it first tried the video), the 1 s wait.
        EXPECT_GE(outcome.seconds, 2.5 + Autopilot::kReactionSeconds + 1.0);
        EXPECT_LE(outcome.seconds, 2.5 + 2 * Autopilot::kReactionSeconds + 1.0 + 0.2);
    }
}

TEST(BonusOfferFlow, AFreeBonusLevelIsTakenOrDeclinedByTheAutopilotsOwnDraw) {
    int taken = 0, declined = 0;
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const OfferOutcome outcome = AnswerTheOffer(seed, true);
        // The same seed answers the same way.
        const OfferOutcome again = AnswerTheOffer(seed, true);
        EXPECT_EQ(again.phase, outcome.phase);
        if (outcome.phase == EGamePhase::Gameplay) {
            EXPECT_TRUE(outcome.bonusLevel);
            ++taken;
        } else {
            EXPECT_EQ(outcome.phase, EGamePhase::Menu);
            ++declined;
        }
    }
    EXPECT_GT(taken, 0);
    EXPECT_GT(declined, 0);
}

}  // namespace
}  // namespace app
