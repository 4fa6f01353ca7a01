#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/anim/Animator.h"
#include "eng/physics/LayerMask.h"
#include "eng/physics/Physics.h"
#include "eng/physics/Rigidbody.h"
#include "eng/ui/Widgets.h"
#include "game/economy/AchievementManager.h"
#include "game/economy/PlayerCurrency.h"
#include "game/economy/PowerUpgrade.h"
#include "game/economy/UpgradesManager.h"
#include "game/economy/WallsUpgrade.h"
#include "game/gameplay/BossEjectArrow.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Platform.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerFinishTap.h"
#include "game/gameplay/PlayerInput.h"
#include "game/gameplay/Ragdoll.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/gameplay/WallMulti.h"
#include "game/gameplay/WallProprieties.h"
#include "game/gameplay/WallSpawner.h"
#include "game/kit/ObjectPooler.h"
#include "game/records/GameConfiguration.h"
#include "game/screens/GameplayUI.h"
#include "game/screens/PreGameplayUI.h"
#include "game/services/ABManager.h"
#include "kit/TemplateRegistry.h"
#include "scenes/ConnectGameplay.h"
#include "support/RunnerScene.h"
#include "support/Track.h"

namespace game {
namespace {

constexpr float kStep = 0.02f;
constexpr BodyPart kSlots[] = {BodyPart::Head,  BodyPart::LArm, BodyPart::RArm,
                               BodyPart::Torso, BodyPart::LLeg, BodyPart::RLeg};

struct PushSetup {
    float wallsCount = 5;
    float power = 10;
    float maxWalls = 20;
    bool powerByCharacter = false;
};

// One wall the boss entered, as things stood at that moment.
struct Entry {
    std::string wall;
    float timeScale = 1;
    bool runnerFinished = false;
    int levelGems = 0;
};

// The push finish as the game builds it: the runner on the start platform, then the push finish's platform with
// its boss and row spawner; the upgrades on the HUD's pre-level panel, the charge, the missions. The charge lasts
// 2 s and a win is reported 0.5 s after the runner's `WinGame`.
struct Push {
    support::GameWorld w;
    support::RunnerScene scene{w, {.cameras = true}};
    support::Track track{scene};
    Player* player = scene.player;
    Level* level = scene.level;
    GameConfiguration* config = scene.config;
    PlayerCurrency* wallet = scene.wallet;
    GameplayUI* hud = scene.hud;
    PowerUpgrade* power = nullptr;
    WallsUpgrade* walls = nullptr;
    PlayerFinishTap* tap = nullptr;
    AchievementManager* missions = nullptr;
    std::vector<bool> results;
    std::vector<float> fills;
    std::vector<std::string> logs;
    std::vector<Entry> entered;

    explicit Push(PushSetup s = {}) {
        config->maxWalls = s.maxWalls;
        config->timeLimitForTap = 2;
        config->winScreenDelay = 0.5f;
        scene.ab->powerPerCharacter = s.powerByCharacter;
        scene.ab->betterEolSpeed = 1250;  // the remote value's default
        auto* pre = w.CreateObject("PreGameplayUI", hud->transform())->AddComponent<PreGameplayUI>();
        hud->preGameplayUI = pre;
        power = w.CreateObject("PowerUpgrade", pre->transform())->AddComponent<PowerUpgrade>();
        power->basePower = s.power;
        walls = w.CreateObject("WallsUpgrade", pre->transform())->AddComponent<WallsUpgrade>();
        walls->baseWalls = s.wallsCount;
        pre->powerUpgrade = power;
        pre->wallsUpgrade = walls;
        scene.upgrades->power = power;
        scene.upgrades->walls = walls;
        tap = scene.finishTap;
        missions = scene.missions;
        hud->bossEjectMultiplier =
            w.CreateObject("BossEjectMultiplier", hud->transform())->AddComponent<eng::ui::Label>();
        hud->Init();
        tap->OnCharge.Add([this](float fill) { fills.push_back(fill); });
        level->LevelCompleted.Add([this](bool won) { results.push_back(won); });
        // Told at once, so an entry sees the state before the boss's handler goes on.
        w.Trace().AddSink([this](const eng::TraceRecorder::Record& r) {
            if (r.value("kind", "") != "log") return;
            const std::string message = r.value("message", "");
            logs.push_back(message);
            const std::string prefix = "Enemy entered wall ";
            if (message.rfind(prefix, 0) == 0)
                entered.push_back({message.substr(prefix.size()), eng::Time::TimeScale(), player->finished,
                                   wallet->collectedCurrentLevel});
        });
        track.Build(0, "(24)");
        w.StepFrame(kStep);
    }

    WallSpawner* Spawner() const { return level->wallSpawner.Get(); }
    Enemy* Boss() const { return level->CurrentLevelEnemy(); }
    bool Logged(const std::string& message) const { return std::find(logs.begin(), logs.end(), message) != logs.end(); }
    void Tap() { w.Input().Tap({700, 900}); }

    // As the full level hero, from the start of the run into the finish line, where the charge starts.
    void RunToTheLine() {
        auto& worn = player->enabledBodyParts[scene.levels->currentLevelHero->hero];
        worn.assign(std::begin(kSlots), std::end(kSlots));
        player->isHero = true;
        w.StepFrames(6, kStep);
        player->ChangeState(EPlayerPhase::Running);
        Tap();
        ASSERT_TRUE(w.RunUntil([this] { return tap->isCharging; }, 5, kStep));
    }

    // Taps every `every` frames during the first `seconds` of the charge, then waits for its end.
    void Charge(int every, float seconds) {
        for (int frame = 0; tap->isCharging && frame < 500; ++frame) {
            if (every > 0 && frame % every == 0 && static_cast<float>(frame) * kStep < seconds) Tap();
            w.StepFrame(kStep);
        }
    }

    bool RunToTheResult(float maxSeconds = 15) {
        return w.RunUntil([this] { return !results.empty(); }, maxSeconds, kStep);
    }

    std::vector<std::string> Names(const std::vector<eng::Handle<eng::GameObject>>& row) const {
        std::vector<std::string> names;
        for (const auto& wall : row) names.push_back(wall ? wall->name() : "(gone)");
        return names;
    }
    // Local forward position in the spawner's platform.
    float LocalZ(const eng::Transform* t) const {
        return Spawner()->transform()->InverseTransformPoint(t->position()).z;
    }
};

std::vector<std::string> WallNames(const char* prefix, int from, int to) {
    std::vector<std::string> names;
    for (int c = from; c <= to; ++c) names.push_back(prefix + std::to_string(c));
    return names;
}

// ---------------------------------------------------------------- the charge

TEST(PushCharge, ReachFromTheUpgrades) {
    struct Case {
        const char* name;
        PushSetup setup;
        float reach;
    } cases[] = {
        {"power above the walls", {.wallsCount = 5, .power = 10}, 4},
        {"walls truncated", {.wallsCount = 5.9f, .power = 10}, 4},
        {"power below the walls", {.wallsCount = 5, .power = 2.5f}, 2.5f},
        {"power by character ignores power", {.wallsCount = 10, .power = 3, .powerByCharacter = true}, 9},
        {"limited by the tuning", {.wallsCount = 10, .power = 30, .maxWalls = 6}, 6},
        {"fewer than one wall reaches none", {.wallsCount = 0.5f, .power = 3}, 0},
    };
    for (const Case& c : cases) {
        Push p(c.setup);
        p.tap->StartTap();
        EXPECT_FLOAT_EQ(p.tap->totalWallsYouCanPass, c.reach) << c.name;
        EXPECT_TRUE(p.tap->isCharging) << c.name;
        EXPECT_TRUE(p.hud->chargeUI->activeSelf()) << c.name;
        p.w.StepFrames(3, kStep);
        // A charge that can reach no wall shows an empty bar, never 0/0.
        for (float fill : p.fills) EXPECT_TRUE(std::isfinite(fill)) << c.name;
        if (c.reach == 0) {
            EXPECT_EQ(p.hud->chargeFillBar->fillAmount(), 0.0f) << c.name;
        }
    }
}

TEST(PushCharge, DecaysEveryFrameAndCountsTheTapsOfItsLastFrame) {
    Push p;                                   // T = 4, a tap adds 0.5
    p.player->ToogleSidewaysMovement(false);  // as the push does: taps then count for the charge
    p.tap->StartTap();                        // its first step, with the last frame's time
    p.tap->SetWall(2);
    p.w.StepFrame(kStep);  // frame 1, its second step
    EXPECT_FLOAT_EQ(p.tap->wallNumber, 2 - 4.0f / 200);
    EXPECT_FLOAT_EQ(p.fills.back(), (2 - 4.0f / 200) / 4);

    // Each step adds its frame's unscaled time; frame f takes step f + 1 while f steps' times stay below the
    // duration, and the first frame whose sum has reached it ends the charge.
    float elapsed = 0;
    int endFrame = 0;
    while (elapsed < p.config->timeLimitForTap) {
        elapsed += kStep;
        ++endFrame;
    }
    // A tap every other frame, the last one included.
    for (int frame = 2; p.tap->isCharging; ++frame) {
        ASSERT_LE(frame, endFrame);
        if ((endFrame - frame) % 2 == 0) p.Tap();
        p.w.StepFrame(kStep);
    }
    EXPECT_FLOAT_EQ(p.tap->wallNumber, 5);  // 4 and the last frame's 0.5, rounded up
    EXPECT_EQ(p.Boss()->wallCount, 5);
    EXPECT_FLOAT_EQ(p.player->NumberOfWallsICanPass(), 4);
    EXPECT_FALSE(p.hud->chargeUI->activeSelf());
    const eng::MixingCamera* mix = p.scene.cameras->bossEjectMixCamera.Get();
    EXPECT_TRUE(mix->gameObject()->activeSelf());
    EXPECT_FALSE(p.scene.cameras->finishCamera->activeSelf());
    EXPECT_EQ(mix->GetWeight(0), 1.0f);
    EXPECT_EQ(mix->GetWeight(1), 0.0f);
}

// ---------------------------------------------------------------- the row

TEST(WallRow, LaidOutAndLabelledAlongThePlatform) {
    {
        Push p;  // WallsCount 5, maxWalls 20: walls 0 to 9, 0 to 3 passable
        p.tap->StartTap();
        WallSpawner* spawner = p.Spawner();
        ASSERT_TRUE(spawner->IsInitialized);
        EXPECT_EQ(p.Names(spawner->SpawnedWalls()), WallNames("Wall ", 0, 3));
        EXPECT_EQ(p.Names(spawner->LockedWalls()), WallNames("Locked Wall ", 4, 9));
        std::vector<eng::Handle<eng::GameObject>> row = spawner->SpawnedWalls();
        row.insert(row.end(), spawner->LockedWalls().begin(), spawner->LockedWalls().end());
        for (size_t c = 0; c < row.size(); ++c) EXPECT_NEAR(p.LocalZ(row[c]->transform()), 30 + 10.0f * c, 1e-4f) << c;

        // Ten arrows per passable wall, one unit apart from the first arrow's marker, still transparent.
        ASSERT_EQ(spawner->Arrows().size(), 40u);
        const float start = p.LocalZ(spawner->arrowStartPosition.Get());
        for (size_t i = 0; i < spawner->Arrows().size(); ++i) {
            const BossEjectArrow* arrow = spawner->Arrows()[i].Get();
            EXPECT_NEAR(p.LocalZ(arrow->transform()), start + static_cast<float>(i), 1e-4f) << i;
            EXPECT_EQ(arrow->Color().a, 0.0f) << i;
            const WallMulti* owner = spawner->SpawnedWalls()[i / 10]->GetComponent<WallMulti>();
            EXPECT_EQ(owner->Arrows()[i % 10].Get(), arrow) << i;
        }

        // A frame later the walls are labelled in row order.
        p.w.StepFrame(kStep);
        std::vector<std::string> labels;
        for (const auto& wall : row) labels.push_back(wall->GetComponent<WallMulti>()->wallText->text());
        EXPECT_EQ(labels, (std::vector<std::string>{"x1.0", "x1.3", "x1.6", "x1.9", "x2.2", "x2.5", "x2.8", "x3.1",
                                                    "x3.4", "x3.7"}));
    }
    Push few({.maxWalls = 3});
    few.tap->StartTap();
    EXPECT_EQ(few.Names(few.Spawner()->SpawnedWalls()), WallNames("Wall ", 0, 2));
    EXPECT_TRUE(few.Spawner()->LockedWalls().empty());
}

TEST(WallRow, TheRoadOutrunsTheLongestRowTheTuningAllows) {
    support::GameWorld w;
    support::RunnerScene scene(w);
    support::Track track(scene);
    for (int index : {24, 26}) {  // the push finish, and the punching machine's finish that pushes without it
        eng::GameObject* platform = kit::TemplateRegistry::Find(track.NameOf(index))();
        const float lastWall = 30 + 10 * (scene.config->maxWalls - 1);
        EXPECT_GE(platform->GetComponent<Platform>()->EndPosition().z, lastWall + 10) << track.NameOf(index);
        EXPECT_NE(platform->GetComponent<WallSpawner>()->arrowStartPosition.Get(), nullptr) << track.NameOf(index);
        w.DestroyImmediate(platform);
    }
}

TEST(WallRow, ClearingStopsTheRisesAndFadesOfItsWalls) {
    Push p;
    p.tap->StartTap();
    p.w.StepFrames(5, kStep);  // the labels are fading in, the nearest walls still wait to rise
    WallSpawner* spawner = p.Spawner();
    const std::vector<eng::Handle<eng::GameObject>> passable = spawner->SpawnedWalls();
    const std::vector<eng::Handle<eng::GameObject>> locked = spawner->LockedWalls();
    const std::vector<eng::Handle<BossEjectArrow>> arrows = spawner->Arrows();
    std::vector<float> alphas;
    for (const auto& wall : passable) alphas.push_back(wall->GetComponent<WallMulti>()->wallText->color.a);

    spawner->DespawnWalls();
    p.w.Run(3, kStep);
    for (const auto& wall : locked) EXPECT_FALSE(wall) << "a locked wall is made for one row";
    for (size_t i = 0; i < passable.size(); ++i) {
        eng::GameObject* wall = passable[i].Get();
        ASSERT_NE(wall, nullptr);
        EXPECT_FALSE(wall->activeSelf());
        EXPECT_EQ(wall->transform()->parent(), ObjectPooler::Instance()->transform());
        EXPECT_EQ(wall->transform()->localScale().y, 0.0f) << "its rise stopped";
        EXPECT_EQ(wall->GetComponent<WallMulti>()->wallText->color.a, alphas[i]) << "its fade stopped";
    }
    for (const auto& arrow : arrows) EXPECT_FALSE(arrow->gameObject()->activeSelf());
    EXPECT_TRUE(spawner->Arrows().empty());
}

TEST(WallRow, ABrokenWallComesBackWhole) {
    Push p;
    eng::GameObject* wall = ObjectPooler::Instance()->SpawnFromPool(PooledObjectTag::BrickWalls);
    wall->transform()->SetPosition({0, 20, 100});  // over nothing, so its bricks fall freely
    auto* pieces = wall->GetComponent<WallProprieties>();
    p.w.StepFrame(kStep);  // started: the bricks' places are recorded
    ASSERT_EQ(pieces->initialTransforms.size(), pieces->wallPartsRB.size());
    const int inert = eng::LayerMask::NameToLayer("InertWall");
    EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(inert, eng::LayerMask::NameToLayer("Default")));

    pieces->ResetKinematic();
    pieces->BreakAnimation();
    pieces->PrepareForDestruction();
    p.w.Run(0.5f, kStep);
    eng::Rigidbody* brick = pieces->wallPartsRB.front().Get();
    EXPECT_LT(brick->transform()->localPosition().y, pieces->initialTransforms.front().y - 0.1f) << "it fell";
    EXPECT_EQ(brick->gameObject()->layer(), 0);
    EXPECT_EQ(pieces->breakAnimator->GetInteger("State"), 1);
    EXPECT_TRUE(pieces->breakParticleSystem->isPlaying());

    pieces->ResetToOriginalTransforms();
    for (size_t i = 0; i < pieces->wallPartsRB.size(); ++i) {
        const eng::Rigidbody* b = pieces->wallPartsRB[i].Get();
        EXPECT_EQ(b->transform()->localPosition(), pieces->initialTransforms[i]) << i;
        EXPECT_TRUE(b->isKinematic && !b->useGravity) << i;
        EXPECT_EQ(b->gameObject()->layer(), inert) << i;
        EXPECT_EQ(b->velocity, eng::Vector3{}) << i;
    }
    EXPECT_EQ(pieces->breakAnimator->GetInteger("State"), 0);
    EXPECT_TRUE(pieces->triggerCollider->enabled());
    EXPECT_FALSE(pieces->wallCollider->enabled());
    EXPECT_FALSE(pieces->breakParticleSystem->gameObject()->activeSelf());
}

// ---------------------------------------------------------------- gems at the end of the walls

TEST(PushGems, LevelGemsTimesAThirdOfTheReach) {
    struct Case {
        int levelGems;
        float reach;
        int paid;
    } cases[] = {{250, 10, 300}, {0, 3, 1}, {1, 3, 1}, {50, 2, 0}, {50, 20, 350}, {7, 4, 7}};
    Push p;
    for (const Case& c : cases) {
        p.wallet->collectedCurrentLevel = c.levelGems;
        p.tap->totalWallsYouCanPass = c.reach;
        p.tap->AddCurrencyAtEndOfWalls();
        EXPECT_EQ(p.wallet->collectedCurrentLevel - c.levelGems, c.paid) << c.levelGems << " gems, T " << c.reach;
    }
}

// ---------------------------------------------------------------- the boss

TEST(PushBoss, LookAndContactVolumeFollowTheLevel) {
    struct Case {
        EnemyCharacter look;
        bool machineSwitch;
        Characters hero;
        const char* shown;
        bool longVolume;
    } cases[] = {
        {EnemyCharacter::Skull, false, Characters::Vexmoor, "Skull", true},         // Fly
        {EnemyCharacter::Shark, false, Characters::Quillon, "Shark", true},         // Kick
        {EnemyCharacter::Morgrath, false, Characters::Granock, "Morgrath", false},  // Charge
        {EnemyCharacter::Morgrath, true, Characters::Tendrix, "PunchingMachineLook", false},
    };
    for (const Case& c : cases) {
        Push p;
        p.scene.levels->currentLevelEnemy = c.look;
        p.scene.ab->punchingMachineInsteadOfBoss = c.machineSwitch;
        Enemy* boss = p.Boss();
        boss->isPunchingMachine = true;  // as the template makes it, before a level build's set-up
        boss->Init();
        p.scene.levels->SetCurrentLevelHero(c.hero);
        for (const auto* look : {&boss->morgrath, &boss->skull, &boss->shark, &boss->punchingMachine})
            EXPECT_EQ((*look)->activeSelf(), (*look)->name() == c.shown) << c.shown << " / " << (*look)->name();
        EXPECT_EQ(boss->isPunchingMachine, c.machineSwitch) << c.shown;
        EXPECT_EQ(boss->longCollider->enabled(), c.longVolume) << c.shown;
        EXPECT_EQ(boss->shortCollider->enabled(), !c.longVolume) << c.shown;
        EXPECT_FALSE(boss->gameObject()->GetComponentInChildren<Ragdoll>(true)->IsEnabled()) << c.shown;
    }
}

TEST(PushBoss, MeetingTheRunner) {
    struct Case {
        const char* name;
        bool lost, finished, machine;
        bool attached;
        const char* trigger;
    } cases[] = {
        {"running", false, false, false, true, "Hit"},
        {"lost", true, false, false, false, "Punch"},
        {"finished", false, true, false, false, nullptr},
        {"punching machine", false, false, true, false, nullptr},
    };
    for (const Case& c : cases) {
        Push p;
        Enemy* boss = p.Boss();
        p.player->lost = c.lost;
        p.player->finished = c.finished;
        boss->isPunchingMachine = c.machine;
        boss->transform()->SetPosition(p.player->transform()->position());
        p.w.StepFrame(kStep);
        EXPECT_EQ(boss->parentedToPlayer, c.attached) << c.name;
        EXPECT_EQ(boss->transform()->parent() == p.player->transform(), c.attached) << c.name;
        for (const char* trigger : {"Hit", "Punch"})
            EXPECT_EQ(boss->anim->GetBool(trigger), c.trigger && std::string(c.trigger) == trigger) << c.name;
    }
}

// ---------------------------------------------------------------- the played push

struct PlayedCase {
    const char* name;
    float wallsCount;
    float tapSeconds;  // taps every 4 frames for this long, from 0.3 s into the 2 s charge; none at 0
    std::vector<std::string> entered;
    int broken;
    int slowFrom;  // the first entry made in slow motion; -1: none
    const char* stoppingWall;
    int paid;  // no level gems count as one: trunc(0.35 T)
};

void PrintTo(const PlayedCase& c, std::ostream* os) { *os << c.name; }

class PlayedPush : public ::testing::TestWithParam<PlayedCase> {};

TEST_P(PlayedPush, BreaksItsWallsAndWins) {
    const PlayedCase& c = GetParam();
    Push p({.wallsCount = c.wallsCount, .power = 10});
    p.RunToTheLine();
    if (HasFatalFailure()) return;
    // The charge decides the walls: nothing moves meanwhile, though the push speed is set.
    p.w.Run(0.3f, kStep);
    const eng::Vector3 runnerAt = p.player->transform()->position();
    const eng::Vector3 bossAt = p.Boss()->transform()->position();
    p.Charge(4, c.tapSeconds);
    EXPECT_LT(eng::Vector3::Distance(p.player->transform()->position(), runnerAt), 0.01f);
    EXPECT_LT(eng::Vector3::Distance(p.Boss()->transform()->position(), bossAt), 0.01f);
    EXPECT_TRUE(p.entered.empty());

    const bool ended = p.RunToTheResult();
    ASSERT_TRUE(ended);
    EXPECT_EQ(p.results, std::vector<bool>{true});
    std::vector<std::string> names;
    for (const Entry& e : p.entered) names.push_back(e.wall);
    EXPECT_EQ(names, c.entered);
    EXPECT_EQ(p.missions->Progress("BrkWall"), c.broken);
    for (int i = 0; i < static_cast<int>(p.entered.size()); ++i) {
        const Entry& e = p.entered[static_cast<size_t>(i)];
        // The last broken wall stops the runner and pays; the eject run enters the stopping wall afterwards.
        EXPECT_EQ(e.runnerFinished, i >= c.broken) << e.wall;
        EXPECT_EQ(e.levelGems, i >= c.broken ? c.paid : 0) << e.wall;
        if (i < c.broken) {
            EXPECT_EQ(e.timeScale < 1, c.slowFrom >= 0 && i >= c.slowFrom) << e.wall;
        }
    }
    EXPECT_EQ(p.wallet->collectedCurrentLevel, c.paid);
    EXPECT_TRUE(p.Logged("Move enemy towards locked wall"));
    EXPECT_TRUE(p.Logged("Enemy ragdoll collided with locked wall"));
    EXPECT_EQ(p.Logged("Reached locked wall"), static_cast<int>(p.entered.size()) > c.broken);

    // Thrown against the stopping wall: its solid collider on, the wall shaking, the boss on its ragdoll.
    WallSpawner* spawner = p.Spawner();
    std::vector<eng::Handle<eng::GameObject>> row = spawner->SpawnedWalls();
    row.insert(row.end(), spawner->LockedWalls().begin(), spawner->LockedWalls().end());
    const auto stop = std::find_if(row.begin(), row.end(), [&](const auto& w) { return w->name() == c.stoppingWall; });
    ASSERT_NE(stop, row.end());
    const auto* pieces = (*stop)->GetComponent<WallProprieties>();
    EXPECT_TRUE(pieces->wallCollider->enabled());
    EXPECT_EQ(pieces->breakAnimator->GetInteger("State"), 2);
    Enemy* boss = p.Boss();
    EXPECT_LT(std::hypot(boss->transform()->position().x - (*stop)->transform()->position().x,
                         boss->transform()->position().z - (*stop)->transform()->position().z),
              boss->distanceToLockedWallThreshold + 0.5f);
    EXPECT_TRUE(boss->gameObject()->GetComponentInChildren<Ragdoll>()->IsEnabled());
    EXPECT_NE(boss->transform()->parent(), p.player->transform());
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayedPush,
    ::testing::Values(
        // No tap: one wall, then thrown against passable wall 1.
        PlayedCase{"NoTaps", 5, 0, {"Wall 0", "Wall 1"}, 1, -1, "Wall 1", 1},
        // With a single passable wall, against the first locked one.
        PlayedCase{"NoTapsOnePassableWall", 2, 0, {"Wall 0", "Locked Wall 1"}, 1, -1, "Locked Wall 1", 0},
        // R = 2: the slow motion starts at the first wall, the second is the last.
        PlayedCase{"TwoWalls", 3, 1.4f, {"Wall 0", "Wall 1", "Locked Wall 2"}, 2, 1, "Locked Wall 2", 0},
        // R = 5: three plain walls, the fourth starts the slow motion, the fifth pays and stops the runner.
        PlayedCase{"FiveWalls",
                   6,
                   1.4f,
                   {"Wall 0", "Wall 1", "Wall 2", "Wall 3", "Wall 4", "Locked Wall 5"},
                   5,
                   4,
                   "Locked Wall 5",
                   1},
        // Fewer than one wall: no reach and no passable wall, yet one wall breaks and the level ends.
        PlayedCase{"NoReach", 0.5f, 1.4f, {"Locked Wall 0"}, 1, -1, "Locked Wall 0", 0}),
    [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------- behind the end screens

// The loose bodies of a won push: the broken walls' bricks and the boss's limbs, moving; the runner apart.
std::vector<eng::Rigidbody*> LooseBodies(const Push& p) {
    std::vector<eng::Rigidbody*> loose;
    std::vector<eng::Handle<eng::GameObject>> row = p.Spawner()->SpawnedWalls();
    row.insert(row.end(), p.Spawner()->LockedWalls().begin(), p.Spawner()->LockedWalls().end());
    row.emplace_back(p.Boss()->gameObject());
    for (const auto& root : row)
        for (eng::Rigidbody* body : root->GetComponentsInChildren<eng::Rigidbody>())
            if (!body->isKinematic) loose.push_back(body);
    return loose;
}

TEST(PushEnd, WhatIsLeftMovingComesToRestBehindTheEndScreenAndMovesFreelyAgainAfterIt) {
    Push p({.wallsCount = 6, .power = 10});
    p.RunToTheLine();
    if (HasFatalFailure()) return;
    p.Charge(4, 1.4f);
    ASSERT_TRUE(p.RunToTheResult());
    const std::vector<eng::Rigidbody*> loose = LooseBodies(p);
    ASSERT_GT(loose.size(), 8u);
    const float fastest = std::ranges::max(loose, {}, [](const eng::Rigidbody* b) {
                              return b->velocity.Magnitude();
                          })->velocity.Magnitude();
    EXPECT_GT(fastest, 1.0f) << "the row still scatters when the result is in";
    eng::Rigidbody* runner = p.player->refs.rb.Get();
    ASSERT_NE(runner, nullptr);
    const float runnerDrag = runner->drag;
    std::vector<std::pair<float, float>> own;
    std::vector<eng::Handle<eng::Rigidbody>> handles;
    for (eng::Rigidbody* b : loose) {
        own.emplace_back(b->drag, b->angularDrag);
        handles.emplace_back(b);
    }

    // As the flow does once the end screen is up; a second call changes nothing.
    p.level->SettleLooseBodies();
    p.level->SettleLooseBodies();
    const float road = p.player->transform()->position().y;
    for (const eng::Rigidbody* b : loose) {
        // One already off the track falls on as it did.
        const bool fallen = b->transform()->position().y < road - Level::kFallenDepth;
        EXPECT_EQ(b->drag, fallen ? 0.0f : Level::kSettleDamping) << b->name();
        EXPECT_EQ(b->angularDrag, fallen ? 0.05f : Level::kSettleDamping) << b->name();
    }
    EXPECT_EQ(runner->drag, runnerDrag);
    // Slowed smoothly: nothing stops dead at the first step, and a second and a half later what lies on the road
    // sleeps (a brick that left the road falls on).
    const float before = fastest;
    p.w.StepFrame(kStep);
    EXPECT_GT(std::ranges::max(loose, {}, [](const eng::Rigidbody* b) { return b->velocity.Magnitude(); })
                  ->velocity.Magnitude(),
              0.5f * before);
    p.w.Run(1.5f, kStep);
    int sleeping = 0;
    for (const eng::Rigidbody* b : loose) {
        if (b->transform()->position().y < road - 0.5f) continue;
        EXPECT_TRUE(b->IsSleeping()) << b->name() << " at " << b->velocity.Magnitude() << " m/s";
        sleeping += b->IsSleeping() ? 1 : 0;
    }
    EXPECT_GT(sleeping, 8);

    // The next level takes the pooled walls back as they were: their bricks break as fresh ones.
    p.scene.levels->ResetLevel();
    p.track.Build(0, "(24)");
    p.w.StepFrame(kStep);
    int kept = 0;
    for (size_t i = 0; i < handles.size(); ++i) {
        const eng::Rigidbody* b = handles[i].Get();
        if (!b) continue;  // the stopping wall and the boss went with their level
        ++kept;
        EXPECT_EQ(b->drag, own[i].first) << i;
        EXPECT_EQ(b->angularDrag, own[i].second) << i;
    }
    EXPECT_GT(kept, 0) << "the passable walls wait in their pool";
}

TEST(PushEnd, ARevivePlaysTheLevelOnWithTheBodiesOwnDamping) {
    Push p({.wallsCount = 3, .power = 10});
    p.RunToTheLine();
    if (HasFatalFailure()) return;
    p.Charge(4, 1.4f);
    ASSERT_TRUE(p.RunToTheResult());
    const std::vector<eng::Rigidbody*> loose = LooseBodies(p);
    ASSERT_FALSE(loose.empty());
    p.level->SettleLooseBodies();
    ASSERT_TRUE(std::ranges::any_of(loose, [](const eng::Rigidbody* b) { return b->drag == Level::kSettleDamping; }));
    p.player->Revive();
    for (const eng::Rigidbody* b : loose) {
        EXPECT_EQ(b->drag, 0.0f) << b->name();
        EXPECT_EQ(b->angularDrag, 0.05f) << b->name();
    }
}

// ---------------------------------------------------------------- what the push must survive

TEST(PushMends, TheSlowMotionEndsWithTheRunAndTheLevel) {
    for (const bool reset : {true, false}) {
        Push p({.wallsCount = 6, .power = 10});
        p.RunToTheLine();
        if (HasFatalFailure()) return;
        p.Charge(4, 1.4f);
        ASSERT_TRUE(p.w.RunUntil([] { return eng::Time::TimeScale() < 1; }, 10, kStep));
        if (reset)
            p.player->Reset();  // kills every tween, the slow motion's end among them
        else
            p.level->OnLevelCompleted(false);
        EXPECT_EQ(eng::Time::TimeScale(), 1.0f) << (reset ? "reset" : "level end");
        p.w.Run(1, kStep);
        EXPECT_EQ(eng::Time::TimeScale(), 1.0f) << (reset ? "reset" : "level end");
    }
}

TEST(PushMends, TheEjectRunEndsAtAnyFrameLength) {
    Push p;
    p.Spawner()->Init();
    Enemy* boss = p.Boss();
    // No charge: the stopping wall is passable wall 1; the boss starts 9 units before it.
    const eng::Vector3 wall = p.Spawner()->SpawnedWalls()[1]->transform()->position();
    boss->transform()->SetPosition(wall - eng::Vector3{0, 0, 9});
    boss->StartRoutine(boss->MoveBossToShakingWallAndWin());
    // Each frame carries the boss further than twice the threshold: past the wall, never within it.
    p.w.StepFrames(3, 0.4f);
    EXPECT_FALSE(boss->moveToLockedWall);
    EXPECT_TRUE(boss->gameObject()->GetComponentInChildren<Ragdoll>()->IsEnabled());
    ASSERT_TRUE(p.RunToTheResult(3));
    EXPECT_EQ(p.results, std::vector<bool>{true});
}

TEST(PushMends, ABossWithoutRagdollStillWinsTheLevel) {
    Push p;
    p.Spawner()->Init();
    Enemy* boss = p.Boss();
    p.w.DestroyImmediate(boss->gameObject()->GetComponentInChildren<Ragdoll>(true));
    boss->StartRoutine(boss->MoveBossToShakingWallAndWin());
    ASSERT_TRUE(p.RunToTheResult(5));
    EXPECT_EQ(p.results, std::vector<bool>{true});
    EXPECT_EQ(p.w.CountLogs(eng::LogLevel::Warning,
                            "Boss " + boss->name() + " has no ragdoll: it is thrown against the wall without one"),
              1);
}

TEST(PushMends, ALevelTornDownMidChargeTakesItsBossAndRowAlong) {
    Push p;
    p.RunToTheLine();
    if (HasFatalFailure()) return;
    p.w.Run(0.3f, kStep);
    eng::Handle<Enemy> boss = p.Boss();
    ASSERT_TRUE(boss->parentedToPlayer);
    const std::vector<eng::Handle<eng::GameObject>> row = p.Spawner()->SpawnedWalls();
    // As the restart does: the level torn down and the next one built in the same frame, then the runner reset.
    p.scene.levels->ResetLevel();
    p.track.Build(0, "(24)");
    p.player->Reset();
    p.w.StepFrame(kStep);
    EXPECT_FALSE(boss) << "the carried boss went with its level";
    EXPECT_FALSE(p.tap->isCharging);
    EXPECT_FALSE(p.hud->chargeUI->activeSelf());
    for (const auto& wall : row) EXPECT_FALSE(wall->activeSelf());
    // Nothing of the stopped charge comes back later: the new run is free to move.
    p.w.Run(3, kStep);
    EXPECT_FALSE(p.scene.cameras->bossEjectMixCamera->gameObject()->activeSelf());
    EXPECT_TRUE(p.results.empty());
}

}  // namespace
}  // namespace game
