/*
 * Plays the end-of-level fights, the punching machine, the mid-level boss and the grunts in the
 * running game scene, driven by simulated taps and stepped time. The base fixture brings the flow
 * to the gameplay phase, then caches the singletons and starts recording level results. A test
 * tunes the shared configuration, starts its encounter by hand or lets the runner reach it, and
 * steps the world. Outcomes are read from public state, from the triggers an animator was told and
 * from captured traces, so enough time has to be stepped before a check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "eng/anim/Animator.h"
#include "eng/physics/Collider.h"
#include "eng/physics/Rigidbody.h"
#include "eng/scene/GameObject.h"
#include "eng/ui/Widgets.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/UpgradesManager.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/EnemyMidLevel.h"
#include "game/gameplay/Grunt.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/PunchAndPushEvent.h"
#include "game/gameplay/PunchingMachine.h"
#include "game/gameplay/PunchingMachineManager.h"
#include "game/records/GameConfiguration.h"
#include "game/screens/BossBattleUI.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/MidBossBattleUI.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "game/services/HapticManager.h"
#include "kit/TemplateRegistry.h"
#include "support/GameSceneTest.h"

namespace gametest {
namespace {

using game::EGamePhase;
using game::EPlayerPhase;

// How often `animator` was told `trigger`.
int Told(const eng::Animator* animator, std::string_view trigger) {
    // Each comparison adds 0 or 1. The history is not cleared here, so a test that cares about a
    // stretch of play takes one count before it and compares.
    int count = 0;
    for (const eng::AnimatorRecord& record : animator->History())
        count += record.op == "trigger" && record.name == trigger;
    return count;
}

// The game scene with level 1 being played: the runner stands at the start waiting for its first tap, and every
// manager, screen and camera of the game is there. A fight or the machine is started on it by hand.
struct Fights : support::GameSceneTest {
    game::Player* player = nullptr;
    game::PlayerInput* input = nullptr;
    game::BattleManager* battle = nullptr;
    game::PlayerCurrency* wallet = nullptr;
    game::GameConfiguration* config = nullptr;
    // One entry per level result, true for a win. Comparing the whole vector with {true} therefore
    // checks both that the level was won and that it was reported once.
    std::vector<bool> results;

    void SetUp() override {
        Start();
        Flow().TapCallback();
        ASSERT_EQ(Flow().GetState(), EGamePhase::Gameplay);
        player = game::Player::Instance();
        input = player->refs.playerInput.Get();
        battle = game::BattleManager::Instance();
        wallet = game::PlayerCurrency::Instance();
        config = world.Get<game::GameConfiguration>();
        // The handler sits on the level instance that exists now, so it has to be added after the
        // flow has reached gameplay.
        Levels().LevelInstance->LevelCompleted.Add([this](bool won) { results.push_back(won); });
    }

    // No time passes here: step the world before looking at the outcome.
    void Tap() { world.Input().Tap({540, 900}); }
    // `count` taps, `spacing` seconds apart, the time after the last one included.
    void Taps(int count, float spacing) {
        for (int i = 0; i < count; ++i) {
            Tap();
            world.Run(spacing);
        }
    }
    // Read anew on each call, since a base model switch can bind another animator.
    eng::Animator* RunnerAnimator() const { return player->refs.playerAnimation->animator.Get(); }
    // A platform template built at `at`.
    eng::GameObject* Place(const char* name, eng::Vector3 at) {
        eng::GameObject* built = kit::TemplateRegistry::Find(name)();
        built->transform()->SetPosition(at);
        return built;
    }
    std::string Score(const game::PunchingMachine& machine) const { return machine.scoreTMP->text(); }
    bool ProposalShown() const { return game::PunchingMachineManager::Instance()->rvProposalGo->activeInHierarchy(); }
};

// ---------------------------------------------------------------- the boss fight

TEST_F(Fights, TheTenthCountedTapBeatsTheBossAndLaterTapsChangeNothing) {
    // Set before Init so that the fight starts with ten points. A counted tap takes one, which
    // makes the tenth the winning one.
    config->maxHp = 10;
    battle->Init();
    player->ChangeState(EPlayerPhase::Fighting);
    game::BossBattleUI* bar = game::UIManager::Instance()->refs.gameplayUI->bossBattleUI.Get();
    ASSERT_TRUE(bar && bar->gameObject()->activeInHierarchy());
    // The level's gems may not start at zero, so rewards are checked as a difference from here.
    const int gems = wallet->collectedCurrentLevel;

    // Taps 0.2 s apart: each one after a counted tap comes too soon, so every other one counts.
    Taps(18, 0.2f);
    // Of the 18 taps the 1st, 3rd and so on up to the 17th count, nine in all: 10 - 9 = 1 point
    // left, and the bar shows 1/10.
    EXPECT_FLOAT_EQ(battle->currentHp, 1);
    EXPECT_NEAR(bar->fillBar->fillAmount(), 0.1f, 1e-4);
    EXPECT_EQ(Told(RunnerAnimator(), "FinalBlow"), 0);

    // The 19th tap comes 0.4 s after the 17th, the last counted one, so it is accepted as the
    // tenth blow.
    Tap();
    world.Run(0.1f);
    EXPECT_FLOAT_EQ(battle->currentHp, 0);
    EXPECT_TRUE(battle->finishing);
    EXPECT_EQ(Told(RunnerAnimator(), "FinalBlow"), 1);
    EXPECT_EQ(game::AchievementManager::Instance()->Progress("Boss"), 1);
    EXPECT_EQ(wallet->collectedCurrentLevel - gems, game::BattleManager::kBossReward);
    // The two attack triggers are summed so that the check does not depend on which of them a blow
    // uses. The winning blow is told as an attack as well as a FinalBlow, hence ten.
    const int attacks = Told(RunnerAnimator(), "Attack1") + Told(RunnerAnimator(), "Attack2");
    EXPECT_EQ(attacks, 10);

    // These taps also move the clock on by 2.1 s, past the moment the level result is due, so the
    // last check sees it and would see a second one too.
    Taps(6, 0.35f);
    EXPECT_FLOAT_EQ(battle->currentHp, 0);
    EXPECT_EQ(Told(RunnerAnimator(), "Attack1") + Told(RunnerAnimator(), "Attack2"), attacks);
    EXPECT_EQ(wallet->collectedCurrentLevel - gems, game::BattleManager::kBossReward);
    EXPECT_EQ(results, std::vector<bool>{true});  // 2 s after the winning tap, once
}

// The mid-level boss is both built later and placed farther along, so picking the enemy by build
// order or by distance alone would choose it.
TEST_F(Fights, TakeTheLevelsLastTrueEnemyAndNeverAMidLevelBoss) {
    eng::GameObject* finish = Place("FinishBossFight", {100, 0, 0});
    Place("MidLevelBoss", {200, 0, 0});
    battle->Init();
    ASSERT_TRUE(battle->enemy);
    EXPECT_EQ(battle->enemy->transform()->parent(), finish->transform());
}

// ---------------------------------------------------------------- the chest fight

struct ChestCase {
    int reward;
    // Seconds from the winning tap to the bonus success phase: 0.05 for each whole ten gems of the
    // reward.
    float closesAfter;
};

struct ChestFight : Fights, ::testing::WithParamInterface<ChestCase> {};

TEST_P(ChestFight, ClosesAfterAPauseOf5HundredthsPer10GemsWithoutALevelResult) {
    const ChestCase& c = GetParam();
    Levels().isInBonusLevel = true;
    Levels().currentBonusLevelReward = c.reward;
    // Two separate signals must stay silent in a chest fight: the level manager's LevelEnded,
    // counted here, and the level's own LevelCompleted, kept in `results`.
    int levelEnds = 0;
    Levels().LevelEnded.Add([&levelEnds](bool) { ++levelEnds; });
    // One point left makes the first tap the winning one. Init is not called, so the value set by
    // hand stands.
    battle->currentHp = 1;
    player->ChangeState(EPlayerPhase::Fighting);
    const int balance = wallet->gemsAmount;

    Tap();
    world.StepFrame(support::kFrame);
    ASSERT_TRUE(battle->finishing);
    // Taken on the frame that registered the win. The phase change is seen only between frames, so
    // the measured pause may be off by one frame.
    const double wonAt = world.Time().unscaledTime;
    ASSERT_TRUE(world.RunUntil([] { return Flow().GetState() == EGamePhase::BonusStageSuccess; }, 3.0f));
    EXPECT_NEAR(world.Time().unscaledTime - wonAt, c.closesAfter, support::kFrame + 1e-4);
    EXPECT_TRUE(battle->isTweeningDone);

    // The reward flies in as icons of 10; nothing goes through the level's result.
    world.Run(2.0f);
    // The 9-gem case has no whole ten, yet its full amount must still arrive.
    EXPECT_EQ(wallet->gemsAmount - balance, c.reward);
    EXPECT_EQ(levelEnds, 0);
    EXPECT_TRUE(results.empty());
}

// 250 gems make 25 steps of 0.05 s, which is 1.25 s. 9 gems make no step, so the stage closes with
// no pause.
INSTANTIATE_TEST_SUITE_P(Table, ChestFight, ::testing::Values(ChestCase{250, 1.25f}, ChestCase{9, 0.0f}));

// ---------------------------------------------------------------- the punching machine

struct MachineCase {
    float force;
    // Compared as text, because the display can also hold "---" when there is no score.
    const char* score;
    int gems;
    int stars;
};

struct MachineScore : Fights, ::testing::WithParamInterface<MachineCase> {};

TEST_P(MachineScore, TheForceAtTheBigHitGivesTheScoreStarsAndGems) {
    const MachineCase& c = GetParam();
    // Building the arena is what sets PunchingMachine::instance, so it has to come before the
    // instance is read.
    Place("FinishPunchingMachine", {100, 0, 0});
    game::PunchingMachine* machine = game::PunchingMachine::instance.Get();
    ASSERT_TRUE(machine);
    auto* manager = game::PunchingMachineManager::Instance();
    // Setting the force directly leaves the tapping out, so the score depends on this one number
    // alone.
    manager->SetCurrentPunchingForce(c.force);
    const int gems = wallet->collectedCurrentLevel;

    machine->BigHit();
    // By 3.2 s after the hit the score, the stars and the retry offer must all have settled.
    world.Run(3.2f);

    EXPECT_EQ(Score(*machine), c.score);
    int stars = 0;
    for (const auto& star : machine->starsOn) stars += star->activeSelf();
    EXPECT_EQ(stars, c.stars);
    ASSERT_TRUE(ProposalShown());
    EXPECT_EQ(wallet->collectedCurrentLevel, gems);  // nothing paid while the retry is offered

    // Declining the retry is what pays the gems; the level result then follows within the 2.1 s
    // stepped below.
    world.Find("NoThanksButton")->GetComponent<eng::ui::Button>()->Click();
    EXPECT_FALSE(ProposalShown());
    EXPECT_EQ(wallet->collectedCurrentLevel - gems, c.gems);
    world.Run(2.1f);
    EXPECT_EQ(results, std::vector<bool>{true});
}

// 96 already gives the full 999 and the top prize, while 95 shows its plain 950. 95 and 85 both
// light five stars but pay 60 and 50, so stars and gems have separate steps.
INSTANTIATE_TEST_SUITE_P(Table, MachineScore,
                         ::testing::Values(MachineCase{100, "999", 70, 6}, MachineCase{96, "999", 70, 6},
                                           MachineCase{95, "950", 60, 5}, MachineCase{85, "850", 50, 5},
                                           MachineCase{59, "590", 20, 3}));

TEST(MachineDisplay, ShowsThousandthsWithHalvesToEvenUpTo999) {
    // 1/16 and 3/16 are exact halves in thousandths.
    EXPECT_EQ(game::PunchingMachine::DisplayedScore(0.0625f), 62);
    // 187.5 goes up to the even 188, just as 62.5 above goes down to the even 62. Rounding halves
    // up would give 63 there.
    EXPECT_EQ(game::PunchingMachine::DisplayedScore(0.1875f), 188);
    // 999.6 would round to 1000, so the cap has to apply after the rounding as well as to a full
    // 1.0.
    EXPECT_EQ(game::PunchingMachine::DisplayedScore(0.9996f), 999);
    EXPECT_EQ(game::PunchingMachine::DisplayedScore(1.0f), 999);
}

struct PowerCase {
    float power;
    // Force added by one counted tap, 7 + power / 2: power 0 gives 7 and power 6 gives 10.
    float perTap;
};

struct MachineCharge : Fights, ::testing::WithParamInterface<PowerCase> {};

TEST_P(MachineCharge, ACountedTapAddsSevenAndHalfThePowerAndTapsCloserThan15HundredthsDoNot) {
    const PowerCase& c = GetParam();
    game::UpgradesManager::Instance()->powerUpgrade()->basePower = c.power;
    // With no upgrades bought the power is the base value alone, so the table's number is the one
    // the tap uses.
    game::UpgradesManager::Instance()->powerUpgrade()->upgradeCount = 0;
    auto* manager = game::PunchingMachineManager::Instance();
    manager->StartPunchingMachine();
    // What one frame drains from the force. The frame that handles a tap drains too, so each
    // expected gain is reduced by this amount.
    constexpr float kDrain = game::PunchingMachineManager::kForceDecay * support::kFrame;

    Tap();
    world.StepFrame(support::kFrame);
    EXPECT_NEAR(manager->CurrentPunchingForce(), c.perTap - kDrain, 1e-3);
    world.Run(5 * support::kFrame);
    const float before = manager->CurrentPunchingForce();
    Tap();  // 0.1 s after the counted one
    world.StepFrame(support::kFrame);
    EXPECT_NEAR(manager->CurrentPunchingForce(), before - kDrain, 1e-3);
    // Together with the tap's own frame, the next tap is handled five frames after the refused one
    // but eleven after the counted one. It counts, which shows that a refused tap does not restart
    // the wait.
    world.Run(4 * support::kFrame);
    const float later = manager->CurrentPunchingForce();
    Tap();  // 0.18 s after it
    world.StepFrame(support::kFrame);
    EXPECT_NEAR(manager->CurrentPunchingForce(), later + c.perTap - kDrain, 1e-3);
    // Only the two counted taps reach the animator; the refused one leaves no trigger.
    EXPECT_EQ(Told(RunnerAnimator(), "ChargingPunch"), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, MachineCharge, ::testing::Values(PowerCase{0, 7}, PowerCase{6, 10}));

TEST_F(Fights, TheRunnersThrowScoresTheChargeAndARetryBreaksTheMachineForSeventyGems) {
    Place("FinishPunchingMachine", {100, 0, 0});
    game::PunchingMachine* machine = game::PunchingMachine::instance.Get();
    auto* manager = game::PunchingMachineManager::Instance();
    manager->StartPunchingMachine();
    EXPECT_TRUE(machine->darkBg->activeSelf());
    // The gems the runner picks up on the way are credited one by one; the prize comes as one credit.
    int largestCredit = 0, balance = wallet->ModifyGems();
    wallet->OnGemsAmountChanged.Add([&](int now) {
        largestCredit = std::max(largestCredit, now - balance);
        balance = now;
    });

    // Ten taps a quarter of a second apart, then the charge ends and the runner's punch lands its blows.
    Taps(10, 0.25f);
    // The charge lasts about 3.5 s and the taps used 2.5 s of it, so the limit of 2 s leaves room
    // to spare.
    ASSERT_TRUE(world.RunUntil([&] { return !manager->isPunching; }, 2.0f));
    EXPECT_EQ(Told(RunnerAnimator(), "ThrowPunchMachine"), 1);
    ASSERT_TRUE(world.RunUntil([&] { return Told(machine->animator.Get(), "BigHit") == 1; }, 2.0f));
    EXPECT_EQ(Told(machine->animator.Get(), "SmallHit"), 2);
    ASSERT_TRUE(world.RunUntil([&] { return ProposalShown(); }, 3.5f));
    // The first throw must fall short of the top score, otherwise the 999 after the retry would
    // prove nothing.
    EXPECT_NE(Score(*machine), "999");

    // The video was watched: a fresh charge 2.33 s later, and whatever is tapped the machine breaks.
    machine->RestartHitWithMaxPower();
    EXPECT_FALSE(ProposalShown());
    EXPECT_EQ(Score(*machine), "---");
    // The checks at 2.3 s and 2.35 s enclose the 2.33 s delay from both sides.
    world.Run(2.3f);
    EXPECT_FALSE(manager->isPunching);
    world.Run(0.05f);
    EXPECT_TRUE(manager->isPunching);
    // The limit adds up the charge, the throw and a margin. Nobody taps during this second charge,
    // and the machine still has to break.
    ASSERT_TRUE(world.RunUntil([&] { return machine->breakMachineGo->activeSelf(); }, 3.5f + 1.6f + 1.2f));
    EXPECT_EQ(Score(*machine), "999");
    EXPECT_FALSE(ProposalShown());
    // Exactly 70 also shows that the first throw's prize was not paid on top, as the retry
    // replaced it.
    EXPECT_EQ(largestCredit, 70);
    world.Run(2.1f);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(Fights, AMachineTornDownWithItsLevelReadsAsNone) {
    eng::GameObject* finish = Place("FinishPunchingMachine", {100, 0, 0});
    ASSERT_TRUE(game::PunchingMachine::instance);
    world.Destroy(finish);
    // A frame passes before the check so that the destruction has gone through. The static handle
    // must then read as false by itself, since nothing here resets it.
    world.StepFrame(support::kFrame);
    EXPECT_FALSE(game::PunchingMachine::instance);

    // A charge, the runner's blows and the decline find no machine and leave the level as it is.
    auto* manager = game::PunchingMachineManager::Instance();
    manager->StartPunchingMachine();
    world.Run(3.5f + 1.7f);
    EXPECT_EQ(Told(RunnerAnimator(), "ThrowPunchMachine"), 1);
    manager->NoThanksButton();
    // The same wait after which a decline with a machine present has delivered its result, so an
    // empty list here means none was raised.
    world.Run(2.1f);
    EXPECT_TRUE(results.empty());
}

// The machine and the runner's punch events play their haptics through the player's setting, like every other.
struct Haptics : Fights, ::testing::WithParamInterface<bool> {};

TEST_P(Haptics, OfTheMachineAndThePunchesFollowThePlayersSetting) {
    const bool on = GetParam();
    game::HapticManager::Instance()->hapticOn = on;
    // Drops what the set-up produced, so that only haptics from the machine and the fight are
    // examined.
    world.Trace().ClearCaptured();
    Place("FinishPunchingMachine", {100, 0, 0});
    game::PunchingMachineManager::Instance()->StartPunchingMachine();
    Taps(4, 0.25f);
    world.Run(3.5f + 1.6f + 3.2f);  // the rest of the charge, the throw and the result
    ASSERT_TRUE(ProposalShown());
    // Fight blows: the runner's attacks punch.
    config->maxHp = 5;
    battle->Init();
    player->ChangeState(EPlayerPhase::Fighting);
    Taps(3, 0.4f);

    std::vector<std::string> presets;
    for (const auto& record : world.Trace().OfKind("haptic")) presets.push_back(record.value("preset", ""));
    // With the setting off nothing at all may be recorded. With it on, only the presence of both
    // presets is checked, not their number or order.
    if (!on) {
        EXPECT_EQ(presets, std::vector<std::string>{});
        return;
    }
    for (const char* preset : {"LightImpact", "MediumImpact"})
        EXPECT_NE(std::find(presets.begin(), presets.end(), preset), presets.end()) << preset;
}

INSTANTIATE_TEST_SUITE_P(Setting, Haptics, ::testing::Bool());

// ---------------------------------------------------------------- the mid-level boss

TEST_F(Fights, TheMidLevelBossFallsAtItsSixthCountedTapAndTheRunGoesOnTwoSecondsLater) {
    world.Get<game::ABManager>()->bossMidLevel = true;
    eng::GameObject* arena = Place("MidLevelBoss", {0, 0, 0});
    auto* boss = arena->GetComponentInChildren<game::EnemyMidLevel>(true);
    ASSERT_TRUE(boss);
    // The tap counts below rest on six points, so a different template value stops the test here.
    ASSERT_EQ(boss->Hps, 6);
    EXPECT_FALSE(boss->isTrueEnemy);
    Tap();  // the run starts
    ASSERT_TRUE(world.RunUntil([&] { return player->fightingMidLevelBoss; }, 3.0f));
    const eng::Vector3 kept = player->SpeedWhenMidBoss();
    // Guards the speed check at the end: without a real forward speed, a runner left standing
    // would pass it as well.
    ASSERT_GT(kept.z, 5.0f);
    game::MidBossBattleUI* bar = game::MidBossBattleUI::instance.Get();
    ASSERT_TRUE(bar && bar->gameObject()->activeInHierarchy());
    EXPECT_FALSE(boss->gameObject()->GetComponent<eng::Collider>()->enabled());

    world.Run(0.5f);
    // All five taps count at this spacing: 6 - 5 = 1 point left and the bar at 1/6.
    Taps(5, 0.35f);
    EXPECT_EQ(boss->CurrentHps(), 1);
    EXPECT_TRUE(player->fightingMidLevelBoss);
    EXPECT_NEAR(bar->fillBar->fillAmount(), 1.0f / 6, 1e-4);

    Tap();
    // The points, the fight flag, the animator trigger and the hidden bar must all change within
    // the single frame that handles the sixth tap.
    world.StepFrame(support::kFrame);
    EXPECT_EQ(boss->CurrentHps(), 0);
    EXPECT_FALSE(player->fightingMidLevelBoss);
    EXPECT_EQ(Told(boss->anim.Get(), "FlyUp"), 1);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    world.Run(1.35f);
    EXPECT_TRUE(boss->blastVfx->isPlaying());

    world.Run(0.5f);  // 1.87 s after the fall
    EXPECT_FALSE(input->IsEnabled);
    // One frame, 1.35 s, 0.5 s and 0.2 s make about 2.07 s since the fall. Input was still off at
    // 1.87 s, so the two checks enclose the 2 s pause.
    world.Run(0.2f);
    EXPECT_TRUE(input->IsEnabled);
    EXPECT_TRUE(input->shouldMoveSideways);
    EXPECT_NEAR(player->refs.rb->velocity.z, kept.z, 0.5f);
}

// The runner tells the flow of its stop, and the flow asks for the interstitial only with "IS_BEFORE_MID_LEVEL_BOSS".
struct MidBossInterstitial : Fights, ::testing::WithParamInterface<bool> {};

TEST_P(MidBossInterstitial, TheStopAtTheMidLevelBossAsksForItsInterstitialOnlyWithTheSwitch) {
    const bool on = GetParam();
    world.Get<game::ABManager>()->bossMidLevel = true;
    world.Get<game::ABManager>()->isBeforeMidLevelBoss = on;
    Place("MidLevelBoss", {0, 0, 0});
    world.Trace().ClearCaptured();
    Tap();  // the run starts
    ASSERT_TRUE(world.RunUntil([&] { return player->fightingMidLevelBoss; }, 3.0f));
    // The whole list is compared, so a second request or one for another placement fails too.
    EXPECT_EQ(AdRequests(), on ? std::vector<std::string>{"MidLevel"} : std::vector<std::string>{});
    EXPECT_EQ(Flow().GetState(), EGamePhase::Gameplay);
}

INSTANTIATE_TEST_SUITE_P(Switch, MidBossInterstitial, ::testing::Bool());

// The same for the stop before the end fight ("IS_BEFORE_END_FIGHT"): the interstitial cannot show here, so the
// flow clears its flag at once and the runner goes on to its fight instead of waiting.
struct EndFightInterstitial : Fights, ::testing::WithParamInterface<bool> {};

TEST_P(EndFightInterstitial, TheStopBeforeTheEndFightAsksForItsInterstitialOnlyWithTheSwitch) {
    const bool on = GetParam();
    world.Get<game::ABManager>()->isBeforeEndFight = on;
    Place("FinishBossFight", {0, 0, 0});
    world.Trace().ClearCaptured();
    Tap();  // the run starts
    // The wait ends at the fight or at a level result, whichever comes first; the ad request is
    // made before either, so the list is complete by then.
    ASSERT_TRUE(world.RunUntil(
        [&] { return player->StateMachine().CurrentPhase() == EPlayerPhase::Fighting || !results.empty(); }, 5.0f));
    EXPECT_EQ(AdRequests(), on ? std::vector<std::string>{"BeforeEndFight"} : std::vector<std::string>{});
    EXPECT_FALSE(Flow().isCurrentlyPlaying);
}

INSTANTIATE_TEST_SUITE_P(Switch, EndFightInterstitial, ::testing::Bool());

TEST_F(Fights, ARunResetDuringAMidLevelBossFightTakesNoMoreTapsForIt) {
    world.Get<game::ABManager>()->bossMidLevel = true;
    Place("MidLevelBoss", {0, 0, 0});
    Tap();
    ASSERT_TRUE(world.RunUntil([&] { return player->fightingMidLevelBoss; }, 3.0f));
    player->Init();
    player->Reset();
    EXPECT_FALSE(player->fightingMidLevelBoss);
    // Counted after the reset, so blows told before it do not matter.
    const int attacks = Told(RunnerAnimator(), "Attack1") + Told(RunnerAnimator(), "Attack2");
    Taps(3, 0.4f);
    EXPECT_EQ(Told(RunnerAnimator(), "Attack1") + Told(RunnerAnimator(), "Attack2"), attacks);
}

// ---------------------------------------------------------------- grunts

struct Grunts : Fights {
    game::Grunt* grunt = nullptr;
    eng::Animator* gruntAnimator = nullptr;

    void SetUp() override {
        // The base set-up has to run first: placing the gang and meeting the runner both need the
        // scene and the cached player.
        Fights::SetUp();
        eng::GameObject* gang = Place("GruntGang", {100, 0, 0});
        grunt = gang->GetComponentInChildren<game::Grunt>(true);
        ASSERT_TRUE(grunt && grunt->gameObject()->activeInHierarchy());
        gruntAnimator = grunt->anim.Get();
        world.StepFrame(support::kFrame);
    }
    // The grunt steps onto the runner, or away from it.
    void Meet() { grunt->transform()->SetPosition(player->transform()->position()); }
    void Leave() { grunt->transform()->SetPosition({100, 0, 0}); }
    // One round takes 0.2 s: 0.1 s of contact, then 0.1 s apart so that the next meeting is a
    // fresh contact.
    void MeetAndLeave() {
        Meet();
        world.Run(0.1f);
        Leave();
        world.Run(0.1f);
    }
};

TEST_F(Grunts, PunchAnIncompleteRunnerAtMostOnceASecond) {
    std::vector<double> punches;
    // Twelve rounds last 2.4 s, enough for at least two punches a second apart. Times are taken at
    // the end of a round, and the small tolerance absorbs summed frame times.
    for (int i = 0; i < 12; ++i) {
        const int before = Told(gruntAnimator, "Punch");
        MeetAndLeave();
        if (Told(gruntAnimator, "Punch") > before) punches.push_back(world.Time().unscaledTime);
    }
    ASSERT_GE(punches.size(), 2u);
    for (size_t i = 1; i < punches.size(); ++i) EXPECT_GE(punches[i] - punches[i - 1], 1.0 - 1e-6);
}

TEST_F(Grunts, DieToTheFullHeroEvenWhileCoolingDown) {
    MeetAndLeave();
    // Makes sure that the second meeting, 0.2 s later, really falls within the cooldown.
    ASSERT_TRUE(grunt->cooldown);
    player->isHero = true;
    MeetAndLeave();
    EXPECT_EQ(Told(gruntAnimator, "Die"), 1);
    EXPECT_EQ(game::AchievementManager::Instance()->Progress("CrimHit"), 1);
    EXPECT_FALSE(grunt->ownCol->enabled());
    world.Run(1.6f);
    EXPECT_FALSE(grunt->gameObject()->activeSelf());
}

// After a corner the runner heads along x: the punch still throws it back against its run.
TEST_F(Grunts, PushTheRunnerBackAlongItsHeadingAfterACorner) {
    config->punchPower = 1;
    // A yaw of 90 degrees turns forward from z to x. Both the movement rotation and the body are
    // turned, as after a real corner.
    player->SetMovementRotation(eng::Quaternion::Euler(0, 90, 0));
    player->transform()->SetRotation(eng::Quaternion::Euler(0, 90, 0));
    player->ToggleInput(false);
    player->refs.rb->velocity = {10, 0, 0};
    Meet();
    world.StepFrame(support::kFrame);
    const eng::Vector3 speed = grunt->pushEvent->initialSpeed;
    EXPECT_GT(speed.x, 5.0f);
    EXPECT_NEAR(speed.z, 0.0f, 1e-3);

    ASSERT_TRUE(world.RunUntil([&] { return player->refs.rb->velocity.x < 0; }, 0.5f));
    // Input was switched off by the test itself, so its return 0.25 s later shows that the end of
    // the push switches it on.
    EXPECT_FALSE(input->IsEnabled);
    world.Run(0.25f);
    EXPECT_TRUE(input->IsEnabled);
}

}  // namespace
}  // namespace gametest
