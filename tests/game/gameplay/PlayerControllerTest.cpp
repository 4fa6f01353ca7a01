/*
 * Runs the player's controller in a simulated world and checks the gait, speed, animation and
 * level result that follow from worn parts, contacts, finishes, revives and restarts. Each test
 * builds its own Runner, which wires a scene together, overrides the tuning and records the
 * level's reports. A test then sets up worn slots directly or drops trigger volumes on the runner,
 * advances time in fixed frames, and reads the outcome from the live speeds, the animator and the
 * recorded results. Most setups must first step past the building of the wrong-hero list, because
 * the hero check changes nothing before that. Two tables drive the hero check and the finish
 * markers, while the remaining tests follow single sequences where timing matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/audio/AudioSource.h"
#include "eng/physics/BoxCollider.h"
#include "eng/physics/Rigidbody.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PlayerKeys.h"
#include "game/gameplay/AttackPlayer.h"
#include "game/gameplay/BattleManager.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/EnemyMidLevel.h"
#include "game/gameplay/FootstepPlayer.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerAnimation.h"
#include "game/gameplay/PlayerFightBehaviour.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/PlayerRunBehaviour.h"
#include "game/gameplay/PunchingMachineManager.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/records/GameConfiguration.h"
#include "game/records/HeroData.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/LevelFailedUI.h"
#include "game/services/ABManager.h"
#include "game/services/SoundManager.h"
#include "kit/TemplateRegistry.h"
#include "scenes/ConnectGameplay.h"
#include "support/RunnerScene.h"

namespace game {
namespace {

// Seconds per simulated frame. Durations in the tests turn into frame counts through it, so 0.12 s
// is 6 frames and 2.1 s is 105.
constexpr float kStep = 0.02f;
constexpr Characters kLevelHero = Characters::Granock;
// The order matters to Wear, which takes slots from the front: five slots leave out RLeg, and six
// are the full set that transforms the level hero.
constexpr BodyPart kSlots[] = {BodyPart::Head,  BodyPart::LArm, BodyPart::RArm,
                               BodyPart::Torso, BodyPart::LLeg, BodyPart::RLeg};

// The runner as the game builds it, at the start of a run on the start platform, with the level it reports to
// and the screens and managers it talks to. The level offers plain records of four heroes, Granock the level
// hero's, so that the wrong-hero list is short.
struct Runner {
    // The world must stay declared before the scene. Members are built in declaration order and
    // destroyed in reverse, so the scene is built on a live world and is gone before that world
    // is.
    support::GameWorld w;
    support::RunnerScene scene;
    // These raw pointers are shortcuts into the scene, filled by the constructor's initializer
    // list. They depend on the scene member being built first, so they have to stay below it.
    GameConfiguration* config = nullptr;
    RunnerSpeeds* speeds = nullptr;
    ABManager* ab = nullptr;
    LevelManager* levels = nullptr;
    Level* level = nullptr;
    LevelFailedUI* failed = nullptr;
    GameplayUI* hud = nullptr;
    PlayerKeys* keys = nullptr;
    eng::AudioSource* partSource = nullptr;
    Player* player = nullptr;
    PlayerInput* input = nullptr;
    PlayerAnimation* anim = nullptr;
    eng::Animator* animator = nullptr;
    eng::GameObject* baseModel = nullptr;
    eng::Rigidbody* rb = nullptr;
    // One entry per report from the level, true for a win and false for a loss. Tests compare the
    // whole vector, so a duplicate report fails just as a missing one does.
    std::vector<bool> results;

    // Builds the scene, then replaces the tuning the tests rely on. The order counts: the config
    // is written first, then copied into the live speeds, and one frame runs last, which is not
    // enough to build the wrong-hero list.
    Runner()
        : scene(w, {.heroes = {Characters::Vexmoor, Characters::Granock, Characters::Quillon, Characters::Tendrix},
                    .levelHero = kLevelHero}),
          config(scene.config),
          speeds(scene.speeds),
          ab(scene.ab),
          levels(scene.levels),
          level(scene.level),
          failed(scene.failed),
          hud(scene.hud),
          keys(scene.keys),
          partSource(scene.sound->bodyPartColSource.Get()),
          player(scene.player),
          input(scene.input),
          anim(scene.anim),
          animator(scene.animator),
          baseModel(scene.baseModel),
          rb(scene.rb) {
        // Walk, limp, crawl and fly get different values, so reading the live forward speed is
        // enough to tell which gait was chosen: 500, 300, 200 or 700.
        config->normalSpeed = config->forwardSpeed = 500;
        config->forwardLimpSpeed = 300;
        config->forwardCrawlSpeed = 200;
        config->forwardFlySpeed = 700;
        config->sidewaysSpeed = 600;
        config->wrongBodyPartSpeedDecay = 50;
        // The win and loss delays differ, and tests step to just before and just after them. A win
        // is due after 1 s and a loss after 2 s.
        config->winScreenDelay = 1;
        config->loseScreenDelay = 2;
        config->bodyPartCollectPitchGrowth = 0.1f;
        config->roadXLim = 100;
        // The live speeds start from the tuning above, as the scene's start from the shipped record.
        speeds->TakeDesignerValues(*config);
        // Unlike the 700 of flying, so a test can tell the finish charge from the ordinary flight
        // speed.
        ab->betterEolSpeed = 1250;
        // The callback keeps a pointer to this Runner, so the object must stay where it was built:
        // copying or moving it would leave the callback writing to the old one.
        level->LevelCompleted.Add([this](bool won) { results.push_back(won); });
        w.StepFrame(kStep);
    }

    void Step(float seconds) {
        // The small margin absorbs float error in the running sum, which could otherwise add a
        // frame. For 0.12 s the loop runs at 0, 0.02, 0.04, 0.06, 0.08 and 0.10, which is 6
        // frames.
        for (float t = 0; t < seconds - 1e-4f; t += kStep) w.StepFrame(kStep);
    }
    // Past the wrong-hero list's build.
    void Settle() { Step(0.12f); }

    // Replaces what the hero wears with the first slots of kSlots, from 0 to 6. It writes the
    // player's map directly, so no pickup effects or hero check follow, and a test has to call
    // CheckHero or set isHero itself. Slots worn by another hero are left alone, so two heroes can
    // hold the same slot here.
    void Wear(Characters hero, int slots) {
        auto& worn = player->enabledBodyParts[hero];
        worn.clear();
        for (int s = 0; s < slots; ++s) worn.push_back(kSlots[s]);
    }

    // A trigger tagged `tag` dropped on the runner; the contact comes with the next physics step.
    eng::GameObject* Volume(const char* tag, eng::Vector3 forward = {0, 0, 1}) {
        // No frame is run here, so a caller can still add components to the object before the
        // contact happens.
        eng::GameObject* go = w.CreateObject(tag);
        go->SetTag(tag);
        go->transform()->SetPosition(player->transform()->position());
        go->transform()->LookAt(go->transform()->position() + forward);
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 1, 1};
        return go;
    }
    // Runs a single frame, so the caller sees the state right after the contact, before timed
    // effects such as slow-downs or delayed results have played out.
    void Touch(const char* tag, eng::Vector3 forward = {0, 0, 1}) {
        Volume(tag, forward);
        w.StepFrame(kStep);
    }

    // Adds the spawner, its holder and its part before any frame runs, so the contact finds a
    // complete pickup. The caller steps the world and can watch the returned spawner's object to
    // see whether it was taken.
    BodyPartSpawner* Pickup(Characters hero, BodyPart slot) {
        eng::GameObject* go = Volume("Bodypart");
        auto* spawner = go->AddComponent<BodyPartSpawner>();
        spawner->character = hero;
        spawner->bodyPart = slot;
        spawner->partHolder = w.CreateObject("Holder", go->transform());
        spawner->part = w.CreateObject("Part", spawner->partHolder->transform());
        return spawner;
    }
    // The pickup's lift and drop take 0.3 s before the part is worn.
    void Collect(Characters hero, BodyPart slot) {
        Pickup(hero, slot);
        // 18 frames: the 15 that the lift and drop need, with three to spare for the contact and
        // the wearing.
        Step(0.36f);
    }

    bool Bool(const char* name) const { return animator->GetBool(name); }
    // Whether the trigger was set at some point: the runner's controller uses up those its states answer.
    bool Fired(const char* trigger) const {
        // Searches the animator's history because a trigger that a state has already answered no
        // longer reads as set. Bool suits checks made right after the event, and this one suits
        // checks made seconds later.
        for (const eng::AnimatorRecord& record : animator->History())
            if (record.op == "trigger" && record.name == trigger) return true;
        return false;
    }
};

// ---- The hero check ----

struct HeroCheckCase {
    // One row of the hero check: the slots worn and flags set before it, then the speed, animation
    // flags, footstep sound and death expected after it.
    const char* name;
    int wrongSlots;  // worn by Vexmoor, on the wrong-hero list
    int levelSlots;
    bool stopLimpingAfterGood;
    bool lastGood;
    bool finished;
    float speed;
    bool limp, crawl, hero, dies;
    SoundType footsteps;
};

// Rows are best read in contrast. Two wrong slots crawl, but the same two walk again when the
// switch is on and the last part was good, and six level-hero slots outrank them and transform.
// The finished flag holds back the limp of one wrong slot but not the death of three. A death
// leaves the speed at 500.
const HeroCheckCase kHeroChecks[] = {
    {.name = "Walk",
     .wrongSlots = 0,
     .levelSlots = 3,
     .stopLimpingAfterGood = false,
     .lastGood = false,
     .finished = false,
     .speed = 500,
     .limp = false,
     .crawl = false,
     .hero = false,
     .dies = false,
     .footsteps = SoundType::Foot_Walk},
    {.name = "Limp",
     .wrongSlots = 1,
     .levelSlots = 0,
     .stopLimpingAfterGood = false,
     .lastGood = false,
     .finished = false,
     .speed = 300,
     .limp = true,
     .crawl = false,
     .hero = false,
     .dies = false,
     .footsteps = SoundType::Foot_Limping},
    {.name = "Crawl",
     .wrongSlots = 2,
     .levelSlots = 0,
     .stopLimpingAfterGood = false,
     .lastGood = false,
     .finished = false,
     .speed = 200,
     .limp = false,
     .crawl = true,
     .hero = false,
     .dies = false,
     .footsteps = SoundType::Foot_Crawl},
    {.name = "ThreeWrongSlotsDie",
     .wrongSlots = 3,
     .levelSlots = 0,
     .stopLimpingAfterGood = false,
     .lastGood = false,
     .finished = false,
     .speed = 500,
     .limp = false,
     .crawl = false,
     .hero = false,
     .dies = true,
     .footsteps = SoundType::Foot_Walk},
    {.name = "DeathIgnoresFinished",
     .wrongSlots = 3,
     .levelSlots = 0,
     .stopLimpingAfterGood = false,
     .lastGood = false,
     .finished = true,
     .speed = 500,
     .limp = false,
     .crawl = false,
     .hero = false,
     .dies = true,
     .footsteps = SoundType::Foot_Walk},
    {.name = "LimpWaitsWhileFinished",
     .wrongSlots = 1,
     .levelSlots = 0,
     .stopLimpingAfterGood = false,
     .lastGood = false,
     .finished = true,
     .speed = 500,
     .limp = false,
     .crawl = false,
     .hero = false,
     .dies = false,
     .footsteps = SoundType::Foot_Walk},
    {.name = "OneGoodPartWalksAgain",
     .wrongSlots = 2,
     .levelSlots = 1,
     .stopLimpingAfterGood = true,
     .lastGood = true,
     .finished = false,
     .speed = 500,
     .limp = false,
     .crawl = false,
     .hero = false,
     .dies = false,
     .footsteps = SoundType::Foot_Walk},
    {.name = "SixSlotsTransform",
     .wrongSlots = 2,
     .levelSlots = 6,
     .stopLimpingAfterGood = false,
     .lastGood = false,
     .finished = false,
     .speed = 700,
     .limp = false,
     .crawl = false,
     .hero = true,
     .dies = false,
     .footsteps = SoundType::Foot_Walk},
};

// Holds no state of its own, since each row builds a fresh Runner in the test body.
class HeroCheck : public ::testing::TestWithParam<HeroCheckCase> {};

TEST_P(HeroCheck, WornSlotsChooseTheGait) {
    const HeroCheckCase& c = GetParam();
    Runner r;
    // Must come before CheckHero, which leaves the gait unchanged while the wrong-hero list is
    // still empty.
    r.Settle();
    r.ab->stopLimpingAfterOneGoodItem = c.stopLimpingAfterGood;
    r.player->lastArmorCollectedIsGood = c.lastGood;
    r.player->finished = c.finished;
    r.Wear(Characters::Vexmoor, c.wrongSlots);
    r.Wear(kLevelHero, c.levelSlots);

    r.player->CheckHero();

    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, c.speed);
    EXPECT_EQ(r.Bool("Limp"), c.limp);
    EXPECT_EQ(r.Bool("Crawl"), c.crawl);
    EXPECT_EQ(r.player->isHero, c.hero);
    EXPECT_EQ(r.Bool("Fly"), c.hero);  // the level hero's full form flies
    EXPECT_EQ(r.Bool("Death"), c.dies);
    EXPECT_EQ(r.player->refs.Footsteps->soundType, c.footsteps);
    // Just past the 2 s loss delay and well past the 1 s win delay, so a surviving row proves that
    // no report was pending, and a fatal row must show exactly one loss.
    r.Step(2.1f);
    EXPECT_EQ(r.results, c.dies ? std::vector<bool>{false} : std::vector<bool>{});
    EXPECT_EQ(r.failed->offersRevive, c.dies);
}

INSTANTIATE_TEST_SUITE_P(Table, HeroCheck, ::testing::ValuesIn(kHeroChecks),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(HeroCheckTiming, NothingChangesUntilTheWrongHeroListIsBuilt) {
    Runner r;
    // The constructor has run just one frame, so this first check happens with one wrong slot worn
    // but no list to recognise it by. The same slot limps at 300 once the list exists.
    r.Wear(Characters::Vexmoor, 1);
    r.player->CheckHero();
    EXPECT_TRUE(r.player->WrongHeroes().empty());
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 500);
    EXPECT_FALSE(r.Bool("Limp"));

    r.Settle();
    // Three entries: the four heroes the level offers, less the level hero.
    EXPECT_EQ(r.player->WrongHeroes(), (std::vector<int>{1, 3, 4}));
    r.player->CheckHero();
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 300);
    EXPECT_TRUE(r.Bool("Limp"));
}

TEST(HeroCheckTiming, TheSpeedGainedByCollectingLastsUntilAHit) {
    Runner r;
    r.Settle();
    r.ab->shouldIncreaseSpeedWithPartCollection = true;
    // Stands for speed gained from earlier parts. With the switch on, a check that would choose
    // walking keeps 550 instead of pulling it back to 500.
    r.speeds->forwardSpeed = 550;
    r.player->CheckHero();
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 550);

    r.Touch("Obstacle");
    r.Step(0.7f);  // the slow-down, then the hero check it ends with
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 500);
    EXPECT_EQ(r.hud->flashes, 1);
}

// ---- Pickups ----

TEST(BodyPartPickup, GoodPartsRaiseThePitchAndAWrongOneSlowsTheRunner) {
    // Follows one wrong pickup through its whole course: the pitch drops back, the speed falls to
    // the decay value and is held there, and the closing hero check picks the limp.
    Runner r;
    r.Settle();
    r.Collect(kLevelHero, BodyPart::Head);
    r.Collect(kLevelHero, BodyPart::Torso);
    EXPECT_NEAR(r.partSource->pitch, 1.1f, 1e-5);  // 1 + growth x (2 - 1)
    EXPECT_EQ(r.player->enabledBodyParts[kLevelHero].size(), 2u);

    // The level's safety platforms, whose middle pickup is re-dealt to the level hero after a wrong part.
    for (int g = 0; g < 3; ++g) {
        // Each of the three groups starts with the same hero and slot in all three places, so a
        // re-dealt pickup stands out from its neighbours.
        r.level->safetyBodyParts.emplace_back();
        for (int i = 0; i < 3; ++i) {
            auto* safety = r.w.CreateObject("SafetyPickup")->AddComponent<BodyPartSpawner>();
            safety->character = Characters::Tendrix;
            safety->bodyPart = BodyPart::Head;
            r.level->safetyBodyParts.back().emplace_back(safety);
        }
    }
    BodyPartSpawner* wrong = r.Pickup(Characters::Quillon, BodyPart::LLeg);
    // Stops at the frame in which the pickup is put away, which Collect's fixed 18 frames would
    // overshoot, so the checks below catch the start of the slow-down. The limit of 50 frames, 1
    // s, ends the loop if the pickup is never taken.
    for (int frame = 0; frame < 50 && wrong->gameObject()->activeSelf(); ++frame) r.w.StepFrame(kStep);
    EXPECT_NEAR(r.partSource->pitch, 1.0f, 1e-5);
    EXPECT_TRUE(r.player->IsSpeedLerping());
    // Three frames into the slow-down: the speed is already below 500.
    r.Step(0.06f);
    EXPECT_LT(r.speeds->forwardSpeed, 500);
    EXPECT_FALSE(wrong->gameObject()->activeSelf());
    // The first group's middle pickup now offers the level hero's part for LLeg, the slot the
    // wrong part has just taken, while its neighbour keeps the old hero.
    const BodyPartSpawner* redealt = r.level->safetyBodyParts[0][1].Get();
    EXPECT_EQ(redealt->character, kLevelHero);
    EXPECT_EQ(redealt->bodyPart, BodyPart::LLeg);
    EXPECT_EQ(r.level->safetyBodyParts[0][0]->character, Characters::Tendrix);
    r.Step(0.2f);
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 50);  // held at the decay until the wait ends
    r.Step(0.5f);
    EXPECT_FALSE(r.player->IsSpeedLerping());
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 300);  // one wrong slot: limping
    EXPECT_TRUE(r.Bool("Limp"));
}

TEST(BodyPartPickup, ThreeWrongPartsKillTheRunnerAndTheLevelReportsOneLoss) {
    // The wrong slots are counted across heroes: one each from three different heroes is as fatal
    // as three from one. The wait at the end outlasts the 2 s loss delay, so a second report from
    // a later hero check would show up in the results.
    Runner r;
    r.Settle();
    r.Collect(Characters::Quillon, BodyPart::Head);
    r.Collect(Characters::Tendrix, BodyPart::Torso);
    r.Collect(Characters::Vexmoor, BodyPart::LLeg);
    EXPECT_TRUE(r.Bool("Death"));
    EXPECT_FALSE(r.input->IsEnabled);
    r.Step(5.0f);  // every pending report and the slow-downs' own hero checks
    EXPECT_EQ(r.results, std::vector<bool>{false});
}

TEST(BodyPartPickup, WhileTransformedAWrongPartStaysAndALevelHeroPartPaysTwoGems) {
    Runner r;
    r.Settle();
    r.Wear(kLevelHero, 6);
    r.player->CheckHero();
    ASSERT_TRUE(r.player->isHero);
    BodyPartSpawner* wrong = r.Pickup(Characters::Quillon, BodyPart::Head);
    // Longer than the 0.3 s a pickup needs, so a part still active here was refused rather than
    // merely on its way.
    r.Step(0.4f);
    EXPECT_TRUE(wrong->gameObject()->activeSelf());
    EXPECT_TRUE(r.player->enabledBodyParts[Characters::Quillon].empty());
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 700);

    // A part of the level hero is still taken, and pays.
    PlayerCurrency* wallet = r.scene.wallet;
    AchievementManager* missions = r.scene.missions;
    r.Collect(kLevelHero, BodyPart::Head);
    EXPECT_EQ(wallet->FlyingCount(), 2);
    // A part taken while transformed counts toward its own mission and leaves the ordinary
    // body-part mission at 0.
    EXPECT_EQ(missions->Progress("BdyPrtTans"), 1);
    EXPECT_EQ(missions->Progress("BdyPart"), 0);
}

// ---- Jumps and keys ----

TEST(TrackContacts, TheVerticalJumpRestoresTheSpeedItFound) {
    Runner r;
    r.Settle();
    r.Touch("VerticalJump");
    EXPECT_TRUE(r.player->IsJumping());
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 700);
    // Two values compete with the saved one: this 123 and the 300 that the limp would bring. The
    // jump began at 500 and puts 500 back when it ends, so neither survives it.
    r.speeds->forwardSpeed = 123;  // someone else's write meanwhile
    r.Wear(Characters::Vexmoor, 1);
    r.player->CheckHero();  // limping, but the jump keeps the speed
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 123);
    r.Step(0.52f);
    EXPECT_FALSE(r.player->IsJumping());
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 500);
}

TEST(TrackContacts, BankedKeysNeverExceedThree) {
    Runner r;
    // Two keys banked and two carried would make four; the total stops at three and the carried
    // count still goes back to zero. The contact ends no level.
    r.keys->SetCollectedKeys(2);
    r.keys->AddKeysLevel(2, false);
    r.Touch("Wall");
    EXPECT_EQ(r.keys->CollectedKeys(), 3);
    EXPECT_EQ(r.keys->CollectedCurrentLevel(), 0);
    EXPECT_TRUE(r.results.empty());
}

// ---- Finishes and results ----

TEST(Finish, FiveSlotsLoseOnceAndSixStartTheChargeAlongTheTrack) {
    for (const bool travellingBack : {false, true}) {
        for (const int slots : {5, 6}) {
            SCOPED_TRACE(std::to_string(slots) + (travellingBack ? " backwards" : ""));
            Runner r;
            auto* boss = r.w.CreateObject("Boss")->AddComponent<Enemy>();
            r.level->SetCurrentLevelEnemy(boss);
            PlayerFinishTap* tap = r.scene.finishTap;
            r.Settle();
            // A finish is ignored while the runner is still resetting, so the running phase has to
            // be entered before the marker is touched.
            r.player->ChangeState(EPlayerPhase::Running);
            r.Wear(kLevelHero, slots);
            // CheckHero is not called here, so the flag it would have set is written by hand to
            // match the six worn slots.
            r.player->isHero = slots == 6;  // transformed earlier in the run
            // The one difference between the two directions. The charge takes its sign from it:
            // 1250 ahead, or -1250 when the fly speed is negative.
            if (travellingBack) r.speeds->forwardFlySpeed = -700;
            r.Touch("FinishLine");
            if (slots == 5) {
                EXPECT_EQ(boss->punches, 1);
                EXPECT_TRUE(r.player->lost);
                EXPECT_TRUE(r.Bool("Trip"));
                // Together with the next step this brackets the 2 s loss delay: nothing at about
                // 1.9 s, one loss at about 2.1 s.
                r.Step(1.9f);
                EXPECT_TRUE(r.results.empty());
                r.Step(0.2f);
                EXPECT_EQ(r.results, std::vector<bool>{false});
                EXPECT_TRUE(r.failed->offersSkip);
            } else {
                EXPECT_EQ(boss->punches, 0);
                EXPECT_TRUE(tap->isCharging);
                EXPECT_FALSE(r.player->enforceLimmit);
                EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, travellingBack ? -1250.0f : 1250.0f);
                // Longer than either result delay, so the charge itself is shown to report neither
                // a win nor a loss.
                r.Step(3.0f);
                EXPECT_TRUE(r.results.empty());
            }
        }
    }
}

// One row of the finish table: the marker and the runner's condition, then the ending. For a row
// that is not running, the trigger names the animation that must not fire.
struct FinishCase {
    const char* name;
    const char* tag;
    int slots;
    bool machineSwitch;
    bool running;  // false: still resetting, before the run's start
    EPlayerPhase phase;
    const char* trigger;
    std::vector<bool> results;
    bool bossIdleFight;
    bool machineStarted;
};

// Five slots trip and lose where six fight or win, except on FinishBonus, which starts the fight
// even with none. The machine switch turns FinishLine's ending into the punching machine. The last
// row differs from the lost fight in its running flag alone, and nothing is reported.
const FinishCase kFinishes[] = {
    {.name = "FightStarts",
     .tag = "FinishLine2",
     .slots = 6,
     .machineSwitch = false,
     .running = true,
     .phase = EPlayerPhase::Fighting,
     .trigger = "IdleFight",
     .results = {},
     .bossIdleFight = true,
     .machineStarted = false},
    {.name = "FightLostShort",
     .tag = "FinishLine2",
     .slots = 5,
     .machineSwitch = false,
     .running = true,
     .phase = EPlayerPhase::Running,
     .trigger = "Trip",
     .results = {false},
     .bossIdleFight = false,
     .machineStarted = false},
    {.name = "PunchingMachine",
     .tag = "FinishLine",
     .slots = 6,
     .machineSwitch = true,
     .running = true,
     .phase = EPlayerPhase::Running,
     .trigger = "PunchingMachine",
     .results = {},
     .bossIdleFight = false,
     .machineStarted = true},
    {.name = "VictoryRun",
     .tag = "FinishLine3",
     .slots = 6,
     .machineSwitch = false,
     .running = true,
     .phase = EPlayerPhase::Running,
     .trigger = "Victory",
     .results = {true},
     .bossIdleFight = false,
     .machineStarted = false},
    {.name = "VictoryRunLostShort",
     .tag = "FinishLine3",
     .slots = 5,
     .machineSwitch = false,
     .running = true,
     .phase = EPlayerPhase::Running,
     .trigger = "Trip",
     .results = {false},
     .bossIdleFight = false,
     .machineStarted = false},
    {.name = "ChestFightWhateverTheSlots",
     .tag = "FinishBonus",
     .slots = 0,
     .machineSwitch = false,
     .running = true,
     .phase = EPlayerPhase::Fighting,
     .trigger = "IdleFight",
     .results = {},
     .bossIdleFight = true,
     .machineStarted = false},
    {.name = "IgnoredWhileResetting",
     .tag = "FinishLine2",
     .slots = 5,
     .machineSwitch = false,
     .running = false,
     .phase = EPlayerPhase::Idle,
     .trigger = "Trip",
     .results = {},
     .bossIdleFight = false,
     .machineStarted = false},
};

class FinishLine : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishLine, TheMarkerChoosesTheEnding) {
    const FinishCase& c = GetParam();
    Runner r;
    BattleManager* battle = r.scene.battle;
    auto* boss = r.w.CreateObject("Boss")->AddComponent<Enemy>();
    // The battle needs its enemy before the contact, because a started fight plays the boss's
    // idle-fight animation in the same sequence. Rows without a fight check that this count stays
    // at 0.
    battle->enemy = boss;
    auto* machine = r.w.CreateObject("PunchingMachineManager")->AddComponent<PunchingMachineManager>();
    r.ab->punchingMachineInsteadOfBoss = c.machineSwitch;
    r.Settle();
    if (c.running) r.player->ChangeState(EPlayerPhase::Running);
    r.Wear(kLevelHero, c.slots);
    r.Touch(c.tag);
    // Outlasts both result delays, so an empty result list means that no report was coming. The
    // trigger may be used up by then, which is why it is looked up in the history below.
    r.Step(3.0f);
    EXPECT_EQ(r.player->StateMachine().CurrentPhase(), c.phase);
    EXPECT_EQ(r.Fired(c.trigger), c.running);
    EXPECT_EQ(r.results, c.results);
    EXPECT_EQ(boss->idleFightAnimations, c.bossIdleFight ? 1 : 0);
    EXPECT_EQ(machine->isPunching, c.machineStarted);
    if (c.phase == EPlayerPhase::Fighting) {
        EXPECT_FALSE(r.hud->armorWindow->activeSelf());  // the battle layout
        EXPECT_FALSE(r.input->IsEnabled);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FinishLine, ::testing::ValuesIn(kFinishes),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Finish, TheResultComesAfterTheDelayUnlessARestartCancelsIt) {
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restarted" : "played on");
        Runner r;
        r.player->WinGame();
        r.Step(0.5f);
        if (restart) {
            // Init followed by Reset is the restart sequence used throughout these tests.
            r.player->Init();
            r.player->Reset();
        }
        // Now 0.9 s after the win, short of the 1 s delay, so both variants are still empty. Two
        // seconds later the report has arrived unless the restart dropped it.
        r.Step(0.4f);
        EXPECT_TRUE(r.results.empty());
        r.Step(2.0f);
        EXPECT_EQ(r.results, restart ? std::vector<bool>{} : std::vector<bool>{true});
    }
}

// ---- Revive ----

TEST(Revive, HandsTheWrongSlotsToTheLevelHeroAndTransformsWithoutTheStaleLoss) {
    Runner r;
    r.Settle();
    // The two heroes take complementary slots, three each, so handing the wrong ones over gives
    // the level hero exactly six. The third wrong part is the fatal one, and Collect returns at
    // most 0.36 s after its contact, well inside the 2 s loss delay.
    for (BodyPart slot : {BodyPart::LArm, BodyPart::RArm, BodyPart::Torso}) r.Collect(kLevelHero, slot);
    for (BodyPart slot : {BodyPart::Head, BodyPart::LLeg, BodyPart::RLeg}) r.Collect(Characters::Vexmoor, slot);
    ASSERT_TRUE(r.Bool("Death"));

    r.player->Revive();  // before the death's report is due

    EXPECT_TRUE(r.player->enabledBodyParts[Characters::Vexmoor].empty());
    EXPECT_EQ(r.player->enabledBodyParts[kLevelHero].size(), 6u);
    EXPECT_TRUE(r.player->isHero);
    EXPECT_TRUE(r.input->IsEnabled);
    // Runs past the time the loss would have been reported, so an empty result list shows that the
    // revive cancelled it.
    r.Step(5.0f);
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 700);  // flying once the last wrong part's slow-down has ended
    EXPECT_TRUE(r.results.empty());
    EXPECT_FALSE(r.level->IsComplete());
}

// ---- Reset ----

TEST(Reset, MakesEverySpeedPositiveAndRunsAtTheNormalSpeed) {
    Runner r;
    // Turns the live speeds negative, as for a runner travelling back along the track. Reset must
    // restore each one's sign without changing its size, and must set the forward speed to the
    // normal 500.
    for (float* speed :
         {&r.speeds->normalSpeed, &r.speeds->forwardCrawlSpeed, &r.speeds->forwardFlySpeed, &r.speeds->forwardLimpSpeed,
          &r.speeds->sidewaysSpeed, &r.speeds->wrongBodyPartSpeedDecay, &r.speeds->forwardSpeed})
        *speed = -std::fabs(*speed);
    r.player->lost = r.player->finished = true;
    r.player->Init();
    r.player->Reset();
    EXPECT_FLOAT_EQ(r.speeds->normalSpeed, 500);
    EXPECT_FLOAT_EQ(r.speeds->forwardCrawlSpeed, 200);
    EXPECT_FLOAT_EQ(r.speeds->forwardFlySpeed, 700);
    EXPECT_FLOAT_EQ(r.speeds->forwardLimpSpeed, 300);
    EXPECT_FLOAT_EQ(r.speeds->sidewaysSpeed, 600);
    EXPECT_FLOAT_EQ(r.speeds->wrongBodyPartSpeedDecay, 50);
    EXPECT_FLOAT_EQ(r.speeds->forwardSpeed, 500);
    EXPECT_FALSE(r.player->lost);
    EXPECT_FALSE(r.player->finished);
    EXPECT_EQ(r.player->StateMachine().CurrentPhase(), EPlayerPhase::Idle);
    EXPECT_TRUE(r.input->waitForTap);
}

TEST(Reset, APendingRunAfterTheMidLevelBossDoesNotMoveTheNextRun) {
    Runner r;
    r.Settle();
    r.player->ChangeState(EPlayerPhase::Running);
    r.rb->velocity = {0, 0, 10};
    r.ab->bossMidLevel = true;
    // Volume is used instead of Touch because the boss component has to be on the object before
    // the frame in which the contact happens.
    eng::GameObject* bossObject = r.Volume("MidLevelBoss");
    auto* boss = bossObject->AddComponent<EnemyMidLevel>();
    r.w.StepFrame(kStep);
    ASSERT_TRUE(r.player->fightingMidLevelBoss);
    EXPECT_FALSE(bossObject->GetComponent<eng::BoxCollider>()->enabled());
    r.player->HitMidBoss();
    EXPECT_EQ(boss->CurrentHps(), boss->Hps - 1);

    r.player->MidBossDefeated();
    // The restart comes 1 s after the defeat and the checks 1.5 s after the restart. A resumed run
    // left over from the defeat and firing in that time would show as enabled input or forward
    // velocity.
    r.Step(1.0f);
    r.player->Init();
    r.player->Reset();
    r.Step(1.5f);
    EXPECT_FALSE(r.input->IsEnabled);
    EXPECT_NEAR(r.rb->velocity.z, 0.0f, 1e-3);
}

// ---- Full-hero model ----

TEST(Transformation, AMissingFullHeroTemplateIsLoggedAndTheRunnerStillTransforms) {
    Runner r;
    // Asks for a full-hero model under the hero's own template path with nothing registered there.
    // The runner must still transform, keep its base model visible and leave the replacement
    // unset.
    r.levels->currentLevelHero->replaceModelWhenFull = true;
    r.Settle();
    r.Wear(kLevelHero, 6);
    r.player->CheckHero();
    EXPECT_EQ(r.w.CountLogs(eng::LogLevel::Error, "Player: no full-hero template at CharactersFull/Granock"), 1);
    EXPECT_TRUE(r.player->isHero);
    EXPECT_FALSE(r.player->refs.modelWhenFull);
    EXPECT_TRUE(r.baseModel->activeSelf());
}

TEST(Transformation, AFullHeroTemplateReplacesThePiecesAndTakesTheAnimation) {
    Runner r;
    r.levels->currentLevelHero->replaceModelWhenFull = true;
    // Registered before CheckHero, which looks the template up at the moment of transforming. The
    // factory gives the model an Animator of its own, since the animation facade switches over to
    // it.
    kit::TemplateRegistry::Register("CharactersFull/Granock", [] {
        eng::GameObject* model = eng::World::Current().CreateObject("FullGranock");
        model->AddComponent<eng::Animator>();
        return model;
    });
    r.Settle();
    r.Wear(kLevelHero, 6);
    r.player->CheckHero();
    ASSERT_TRUE(r.player->refs.modelWhenFull);
    EXPECT_EQ(r.player->refs.modelWhenFull->transform()->parent(), r.w.Find("Models")->transform());
    EXPECT_FALSE(r.baseModel->activeSelf());
    // From here the facade drives the new model's animator, while Bool and Fired still read the
    // base one. The restart below hides the full model and points the facade back.
    EXPECT_EQ(r.anim->animator.Get(), r.player->refs.modelWhenFull->GetComponent<eng::Animator>());

    r.player->Init();
    r.player->Reset();
    EXPECT_FALSE(r.player->refs.modelWhenFull->activeSelf());
    EXPECT_EQ(r.anim->animator.Get(), r.animator);
}

// ---- Animation facade and state behaviours ----

TEST(AnimationFacade, ResetAnimationsClearsBoolsAndTriggersButKeepsNumbers) {
    Runner r;
    // A small controller with known parameters and no transitions, so no state uses up a trigger
    // before it is read.
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddState("Run");
    controller->AddParameter("Limp", eng::AnimatorControllerParameterType::Bool);
    controller->AddParameter("FallJump", eng::AnimatorControllerParameterType::Bool);
    controller->AddParameter("Death", eng::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Reset", eng::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Level", eng::AnimatorControllerParameterType::Int);
    r.animator->SetRuntimeAnimatorController(controller);
    r.anim->TriggerLimpAnimation(true);
    r.anim->TriggerFallJumpAnimation(true);
    r.anim->TriggerDeathAnimation();
    r.animator->SetInteger("Level", 3);

    r.anim->ResetAnimations();

    EXPECT_FALSE(r.Bool("Limp"));
    EXPECT_FALSE(r.Bool("FallJump"));
    EXPECT_FALSE(r.Bool("Death"));
    EXPECT_EQ(r.animator->GetInteger("Level"), 3);
    // Set by the reset itself, so it must still be set after the other triggers have been cleared.
    EXPECT_TRUE(r.Bool("Reset"));
}

TEST(AnimationBehaviours, FootstepsAndAttackSoundsPlayOncePerLoop) {
    Runner r;
    AttackPlayer* attacks = r.player->refs.Attacks.Get();
    auto controller = std::make_shared<eng::AnimatorController>();
    eng::AnimationClip loop;
    // With a one-second clip, the times below mean the same whether taken as seconds or as a
    // fraction of the loop.
    loop.length = 1.0f;
    loop.isLooping = true;
    controller->AddState("Run", loop);
    PlayerRunBehaviour run;
    run.LeftFootstepsTimes = {0.25f};
    run.RightFootstepsTimes = {0.3f, 0.75f};
    controller->AddBehaviour("Run", run);
    PlayerFightBehaviour fight;
    fight.attackTime = 0.5f;
    fight.typeOfAttack = SoundType::Hero_AttackHitKick;
    controller->AddBehaviour("Run", fight);
    r.animator->SetRuntimeAnimatorController(controller);
    // Taken as a baseline, so steps already counted during setup do not enter the total.
    const int before = r.player->refs.Footsteps->footstepsPlayed;

    // Covers two full loops and ends before the third loop's first foot time at 2.25 s. The attack
    // at 0.5 plays at 0.5 s and 1.5 s, which gives the two sounds expected below.
    r.Step(2.1f);

    // Two loops of three foot times each.
    EXPECT_EQ(r.player->refs.Footsteps->footstepsPlayed - before, 6);
    // Must hold before front() is read below, as calling it on an empty list is undefined.
    ASSERT_FALSE(attacks->kickSounds.empty());
    const auto& plays = attacks->SoundSource->Plays();
    ASSERT_EQ(plays.size(), 2u);
    for (const eng::AudioPlay& play : plays) EXPECT_EQ(play.clip, attacks->kickSounds.front().Clip);
}

}  // namespace
}  // namespace game
