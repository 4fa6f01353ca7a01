#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "eng/Engine.h"
#include "eng/physics/BoxCollider.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/ui/Widgets.h"
#include "game/economy/HeroUnlocker.h"
#include "game/economy/PlayerCurrency.h"
#include "game/gameplay/Arrow.h"
#include "game/gameplay/ArrowBounce.h"
#include "game/gameplay/BodyPartHandler.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/BossEjectArrow.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/CollectableAndBodyPartRotator.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/FullBodyCollectable.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/Platform.h"
#include "game/gameplay/WallMulti.h"
#include "game/gameplay/WallSpawner.h"
#include "game/kit/ObjectPooler.h"
#include "game/records/GameConfiguration.h"
#include "game/screens/MainMenuUI.h"
#include "game/screens/UIManager.h"
#include "game/services/ABManager.h"
#include "kit/TemplateRegistry.h"
#include "scenes/ConnectGameplay.h"
#include "scenes/PlatformTemplates.h"
#include "support/Track.h"

namespace game {
namespace {

constexpr float kStep = 1.0f / 60.0f;

eng::GameObject* Make(const std::string& name, eng::GameObject* parent, eng::Vector3 local = {}) {
    eng::GameObject* object = eng::World::Current().CreateObject(name, parent ? parent->transform() : nullptr);
    object->transform()->SetLocalPosition(local);
    return object;
}

// Catalogue entries the shipped one lacks: index 40, inside the catalogue, names no template; 41 is the push finish
// with a statue, an enemy that is not the boss, standing beside the boss.
constexpr int kFinishWithStatueIndex = 41;
constexpr const char* kFinishWithStatue = "FinishPushWallsWithStatue";

// The objects of a level build: the runner's collaborators without the runner.
struct Stage {
    support::GameWorld w;
    support::RunnerScene scene{w, {.runner = false}};
};

// The level builder over the shipped platform catalogue (0 three-lane pickups, 4 left corner, 5 right corner,
// 6 a gem straight without pickups, 13-15 the safety platforms, 24 the push finish, 27 the first level's victory
// platform, 28 more pickups), with the two entries above; the level's heroes are Vexmoor (the level hero's),
// Granock and Quillon.
struct Track : Stage, support::Track {
    ABManager* ab = scene.ab;
    GameConfiguration* config = scene.config;
    LevelManager* levels = scene.levels;
    Level* level = scene.level;
    PlayerCurrency* wallet = scene.wallet;
    BodyPartHandler* handler = scene.handler;
    std::vector<std::string>& platforms = scene.levels->levelPlatforms;

    Track() : support::Track(scene) {
        ab->moreObviousGameplay = false;
        ab->firstLevelVictory = false;
        ab->showArrowUntil = 0;
        levels->hero1 = Characters::Vexmoor;
        levels->hero2 = Characters::Granock;
        levels->hero3 = Characters::Quillon;

        kit::TemplateRegistry::Register(kFinishWithStatue, [finish = kit::TemplateRegistry::Find(NameOf(24))] {
            eng::GameObject* root = finish();
            root->SetName(kFinishWithStatue);
            Make("Statue", root, {3, 0, 15})->AddComponent<Enemy>()->isTrueEnemy = false;
            return root;
        });
        platforms.resize(kFinishWithStatueIndex + 1);
        platforms[kFinishWithStatueIndex] = kFinishWithStatue;
        w.StepFrame(kStep);
    }

    /// The names a build places: the start platform, then the catalogue's entries at `indices`.
    std::vector<std::string> Names(const std::vector<int>& indices) const {
        std::vector<std::string> names = {std::string(scenes::kStartPlatformTemplate)};
        for (int index : indices) names.push_back(NameOf(index));
        return names;
    }
    void Reset() { support::Track::Reset(kStep); }
    bool LoggedErrorContaining(std::initializer_list<std::string_view> fragments) const {
        return w.LoggedErrorContaining(fragments);
    }
};

float Yaw(const eng::GameObject* object) {
    const eng::Vector3 forward = object->transform()->forward();
    return std::atan2(forward.x, forward.z) * eng::Mathf::Rad2Deg;
}

// ---------------------------------------------------------------- index strings

struct IndexCase {
    const char* text;
    std::vector<int> indices;
    bool malformed;
};

TEST(LevelIndexStrings, ReadsEntriesAndSkipsMalformedOnes) {
    const IndexCase cases[] = {
        {"0123(12)4", {0, 1, 2, 3, 12, 4}, false},
        {"(27)", {27}, false},
        {"", {}, false},
        {"0(1", {0, 1}, true},   // "(" without two digits and a closer
        {"(1)2", {1, 2}, true},  // one digit in parentheses: the "(" and the ")" are dropped
        {"(12", {1, 2}, true},   // no closer
        {"0a1", {0, 1}, true},   // a non-digit
        {"(ab)", {}, true},
        {"3(", {3}, true},  // a "(" at the very end must not read past it
    };
    for (const IndexCase& c : cases) {
        std::string error;
        EXPECT_EQ(Level::GetIndicesAsIntArray(c.text, &error), c.indices) << c.text;
        EXPECT_EQ(!error.empty(), c.malformed) << c.text << ": " << error;
    }
}

TEST(LevelIndexStrings, RemapsBodyPartDigitsInOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"0123", "0324"},    // a record's 1 ends as 3 (Torso), its 3 as 4 (LLeg)
        {"(13)5", "(34)5"},  // digits in parentheses too
        {"013", "034"},
        {"", ""},
    };
    for (auto [text, remapped] : cases) EXPECT_EQ(Level::RemapBodyParts(text), remapped) << text;
}

// ---------------------------------------------------------------- the chain

TEST(LevelBuild, ChainsPlatformsWithSafetyBeforeTheLastAndTurnsAtCorners) {
    Track t;
    t.Build(1, "04(28)(41)");
    EXPECT_EQ(t.PlacedNames(), t.Names({0, 4, 28, 13, 14, 15, kFinishWithStatueIndex}));
    EXPECT_EQ(t.level->spawnedLevel->name(), "Level Holder");
    EXPECT_EQ(t.level->spawnedLevel->transform()->parent(), t.level->transform());

    const std::vector<eng::GameObject*> placed = t.Placed();
    EXPECT_NEAR(eng::Vector3::Distance(placed[0]->transform()->position(), {}), 0.0f, 1e-5f);
    for (size_t i = 1; i < placed.size(); ++i) {
        const eng::Vector3 previousEnd = placed[i - 1]->GetComponent<Platform>()->EndPosition();
        EXPECT_NEAR(eng::Vector3::Distance(placed[i]->transform()->position(), previousEnd), 0.0f, 1e-4f)
            << placed[i]->name();
    }
    // Before the left corner the track runs along +z; every platform after it is turned a quarter to the left.
    EXPECT_NEAR(Yaw(placed[2]), 0.0f, 1e-3f);
    for (size_t i = 3; i < placed.size(); ++i) EXPECT_NEAR(Yaw(placed[i]), -90.0f, 1e-3f) << placed[i]->name();

    ASSERT_EQ(t.level->safetyPlatforms.size(), 3u);
    ASSERT_EQ(t.level->safetyBodyParts.size(), 3u);
    for (size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(t.level->safetyPlatforms[j].Get(), placed[4 + j]);
        EXPECT_EQ(t.level->safetyBodyParts[j].size(), 3u);
    }
    // The last platform's true boss (not the statue) and its wall spawner.
    ASSERT_NE(t.level->CurrentLevelEnemy(), nullptr);
    EXPECT_EQ(t.level->CurrentLevelEnemy()->name(), "Boss");
    EXPECT_EQ(t.level->CurrentLevelEnemy()->initCount, 1);
    EXPECT_EQ(t.level->wallSpawner.Get(), placed.back()->GetComponent<WallSpawner>());
}

TEST(LevelBuild, RightThenLeftCornersReturnToTheStartingHeading) {
    Track t;
    t.Build(0, "0546");
    const std::vector<eng::GameObject*> placed = t.Placed();
    ASSERT_EQ(t.PlacedNames(), t.Names({0, 5, 4, 6}));
    EXPECT_NEAR(Yaw(placed[3]), 90.0f, 1e-3f);
    EXPECT_NEAR(Yaw(placed[4]), 0.0f, 1e-3f);
    // Level index 0 has no safety platforms.
    EXPECT_TRUE(t.level->safetyPlatforms.empty());
}

TEST(LevelBuild, DealsTheOrderToPickupPlatformsOnlyAndWrapsToARandomStart) {
    Track t;
    // Platform 6 carries no pickups and takes no entry of the order.
    t.Build(1, "06(28)(24)", "013");
    const std::vector<eng::GameObject*> placed = t.Placed();
    ASSERT_EQ(t.PlacedNames(), t.Names({0, 6, 28, 13, 14, 15, 24}));
    auto slotsOf = [](eng::GameObject* platform) {
        std::vector<BodyPart> slots;
        for (BodyPartSpawner* spawner : Track::PickupsOf(platform)) slots.push_back(spawner->bodyPart);
        return slots;
    };
    using BP = BodyPart;
    EXPECT_EQ(slotsOf(placed[1]), (std::vector<BP>{BP::Head, BP::Head, BP::Head}));
    EXPECT_EQ(slotsOf(placed[3]), (std::vector<BP>{BP::Torso, BP::Torso, BP::Torso}));
    EXPECT_EQ(slotsOf(placed[4]), (std::vector<BP>{BP::LLeg, BP::LLeg, BP::LLeg}));
    // After the last entry the deal goes on from a random place, in order from there.
    const std::vector<BP> order = {BP::Head, BP::Torso, BP::LLeg};
    const BP fifth = slotsOf(placed[5])[0];
    const auto at = std::find(order.begin(), order.end(), fifth);
    ASSERT_NE(at, order.end());
    const BP sixth = order[static_cast<size_t>((at - order.begin() + 1) % 3)];
    // The sixth follows the fifth unless the fifth was the last entry, when another random start is drawn.
    if (at - order.begin() != 2) {
        EXPECT_EQ(slotsOf(placed[6])[0], sixth);
    }
    // Every pickup got its pooled part.
    for (eng::GameObject* platform : placed)
        for (BodyPartSpawner* spawner : Track::PickupsOf(platform)) EXPECT_TRUE(spawner->part) << platform->name();
}

TEST(LevelBuild, SameIndexAndRecordBuildTheSameTrackAndDeal) {
    auto snapshot = [](Track& t) {
        std::vector<std::string> lines;
        for (eng::GameObject* platform : t.Placed()) {
            const eng::Vector3 p = platform->transform()->position();
            std::string line = platform->name() + eng::Format(" {0:.3f} {1:.3f}", p.x, p.z);
            for (BodyPartSpawner* spawner : Track::PickupsOf(platform))
                line += " " + std::to_string(static_cast<int>(spawner->bodyPart));
            lines.push_back(line);
        }
        return lines;
    };
    Track t;
    // Three entries for seven pickup platforms: the deal wraps at random twice.
    t.Build(3, "0(28)4(28)0", "012", 123456789);
    const auto first = snapshot(t);
    // Other draws in between must not matter: the build reseeds.
    eng::Random::Range(0, 1000);
    t.Reset();
    t.Build(3, "0(28)4(28)0", "012", 123456789);
    EXPECT_EQ(snapshot(t), first);

    // The seed is index times multiplier, wrapped to 32 bits rather than overflowing.
    eng::Random::InitState(static_cast<int32_t>(3u * 1'000'000'000u));
    const auto expected = eng::Random::GetState();
    t.Reset();
    t.levels->SetCurrentLevelIndex(3);
    LevelData data;
    data.seedMultiplier = 1'000'000'000;
    data.customLevelResource = "";
    t.level->loadedBonusLevel = [] { return Make("Bonus", nullptr); };  // a whole-level build draws nothing
    t.level->Init(data, t.platforms);
    EXPECT_EQ(eng::Random::GetState(), expected);
}

TEST(LevelBuild, FirstLevelWithTheVictorySwitchEndsOnTemplate27) {
    Track t;
    t.ab->firstLevelVictory = true;
    t.Build(0, "0123");
    EXPECT_EQ(t.PlacedNames(), t.Names({0, 1, 2, 27}));
    // Only on the first level.
    t.Reset();
    t.Build(1, "0123");
    EXPECT_EQ(t.PlacedNames().back(), t.NameOf(3));
}

TEST(LevelBuild, AnOrderWithoutAFinishEndsOnTheVictoryFinishAndIsLogged) {
    struct Case {
        const char* platformsOrder;
        std::vector<int> placed;  // after the start platform
        bool finishAdded;
    };
    const Case cases[] = {
        {"999", {9, 9, 13, 14, 15, 9}, true},   // jump pads only: the runner would leave the road for good
        {"0(40)", {13, 14, 15, 0}, true},       // the finish's entry names no template
        {"0(24)", {0, 13, 14, 15, 24}, false},  // a finish of its own
        {"(24)0", {24, 13, 14, 15, 0}, false},  // a finish before the end ends the level too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platformsOrder);
        Track t;
        t.Build(1, c.platformsOrder);
        // The pieces the record names are placed as always; the finish belongs to the last of them.
        EXPECT_EQ(t.PlacedNames(), t.Names(c.placed));
        int finishes = 0;
        for (eng::Transform* child : t.Placed().back()->transform()->children())
            finishes += child->gameObject()->name() == t.NameOf(27);
        EXPECT_EQ(finishes, c.finishAdded ? 1 : 0);
        EXPECT_EQ(t.LoggedErrorContaining({"Level042", "holds no finish line; the victory finish ends the level"}),
                  c.finishAdded);
    }
}

// ---------------------------------------------------------------- bad records

struct BadRecordCase {
    const char* platformsOrder;
    const char* bodyPartsOrder;
    const char* safety;
    std::vector<int> placed;  // after the start platform
    const char* badText;      // the text the error names
};

TEST(LevelBuild, MalformedRecordsAreLoggedAndTheLevelStillBuilds) {
    const BadRecordCase cases[] = {
        {.platformsOrder = "0(1",
         .bodyPartsOrder = "0",
         .safety = "(13)(14)(15)",
         .placed = {0, 13, 14, 15, 1},
         .badText = "0(1"},
        {.platformsOrder = "0(99)",
         .bodyPartsOrder = "0",
         .safety = "(13)(14)(15)",
         .placed = {13, 14, 15, 0},
         .badText = "0(99)"},
        {.platformsOrder = "0(40)",
         .bodyPartsOrder = "0",
         .safety = "(13)(14)(15)",
         .placed = {13, 14, 15, 0},
         .badText = "0(40)"},  // an index whose entry names no template
        {.platformsOrder = "01",
         .bodyPartsOrder = "",
         .safety = "(13)(14)(15)",
         .placed = {0, 13, 14, 15, 1},
         .badText = "body-part order"},
        {.platformsOrder = "01",
         .bodyPartsOrder = "9(12)",
         .safety = "(13)(14)(15)",
         .placed = {0, 13, 14, 15, 1},
         .badText = "9(12)"},
        {.platformsOrder = "01", .bodyPartsOrder = "0", .safety = "(13)", .placed = {0, 13, 1}, .badText = "\"(13)\""},
        {.platformsOrder = "01",
         .bodyPartsOrder = "0",
         .safety = "(13)x(99)",
         .placed = {0, 13, 1},
         .badText = "(13)x(99)"},
    };
    for (const BadRecordCase& c : cases) {
        Track t;
        t.config->safetyPlatforms = c.safety;
        t.Build(1, c.platformsOrder, c.bodyPartsOrder);
        EXPECT_EQ(t.PlacedNames(), t.Names(c.placed))
            << c.platformsOrder << " / " << c.bodyPartsOrder << " / " << c.safety;
        EXPECT_TRUE(t.LoggedErrorContaining({"Level042", c.badText})) << c.badText;
        // The pickups are still set up; an order that deals nothing leaves their own slot.
        for (eng::GameObject* platform : t.Placed())
            for (BodyPartSpawner* spawner : Track::PickupsOf(platform)) EXPECT_TRUE(spawner->part);
        // A short safety list gives fewer than three groups: the re-deal leaves them alone.
        t.level->UpdateSafetyBodyparts(Characters::Vexmoor, BodyPart::RLeg);
        if (t.level->safetyBodyParts.size() < 3) {
            for (const auto& group : t.level->safetyBodyParts)
                for (const auto& spawner : group) EXPECT_NE(spawner->bodyPart, BodyPart::RLeg);
        }
    }
}

// ---------------------------------------------------------------- safety re-deal

TEST(LevelSafety, WrongPartsReDealTheSafetyPlatformsInTurn) {
    Track t;
    t.Build(1, "01", "0");
    t.handler->Init();
    t.level->safetyCounter = 1;  // carried over from an earlier level
    auto group = [&](size_t g) {
        std::vector<std::pair<Characters, BodyPart>> out;
        for (const auto& spawner : t.level->safetyBodyParts[g]) out.emplace_back(spawner->character, spawner->bodyPart);
        return out;
    };
    using C = Characters;
    using BP = BodyPart;
    const std::vector<std::pair<C, BP>> dealt = group(0);
    ASSERT_EQ(dealt.size(), 3u);
    EXPECT_EQ(dealt[0].first, C::Vexmoor);
    EXPECT_EQ(dealt[1].first, C::Granock);
    EXPECT_EQ(dealt[2].first, C::Quillon);

    // The second safety platform offers Granock, Vexmoor and Quillon from left to right.
    t.level->UpdateSafetyBodyparts(C::Vexmoor, BP::RArm);
    EXPECT_EQ(group(1),
              (std::vector<std::pair<C, BP>>{{C::Granock, BP::RArm}, {C::Vexmoor, BP::RArm}, {C::Quillon, BP::RArm}}));
    const BodyPartSpawner* middle = t.level->safetyBodyParts[1][1].Get();
    EXPECT_EQ(middle->partType, SoundType::Game_CollectGood);
    EXPECT_EQ(t.level->safetyBodyParts[1][2]->partType, SoundType::Game_CollectBad);
    EXPECT_EQ(group(0), dealt);

    t.level->UpdateSafetyBodyparts(C::Vexmoor, BP::LLeg);
    EXPECT_EQ(group(2)[1], (std::pair{C::Vexmoor, BP::LLeg}));
    t.level->UpdateSafetyBodyparts(C::Vexmoor, BP::Head);
    EXPECT_EQ(group(0),
              (std::vector<std::pair<C, BP>>{{C::Vexmoor, BP::Head}, {C::Vexmoor, BP::Head}, {C::Quillon, BP::Head}}));
    // The fourth comes back to where the first went.
    t.level->UpdateSafetyBodyparts(C::Vexmoor, BP::RLeg);
    EXPECT_EQ(group(1)[0].second, BP::RLeg);
    EXPECT_EQ(t.level->safetyCounter, 2);
    // A new build keeps the counter.
    t.Reset();
    t.Build(2, "01", "0");
    EXPECT_EQ(t.level->safetyCounter, 2);
}

TEST(LevelSafety, ReDealCentresTheNewMeshOnThePart) {
    Track t;
    t.Build(1, "01", "0");
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->bounds = eng::Bounds({0, 0.5f, 0.25f}, {1, 1, 1});
    t.handler->storedCharactersAndBodyParts[Characters::Vexmoor][BodyPart::RArm] = mesh;
    t.level->UpdateSafetyBodyparts(Characters::Vexmoor, BodyPart::RArm);
    const BodyPartSpawner* middle = t.level->safetyBodyParts[0][1].Get();
    ASSERT_EQ(middle->filter->sharedMesh, mesh);
    // The mesh's bounds centre, taken into the world, lands on the part object's position.
    const eng::Vector3 centre = middle->filter->transform()->TransformPoint(mesh->bounds.center);
    EXPECT_NEAR(eng::Vector3::Distance(centre, middle->part->transform()->position()), 0.0f, 1e-4f);
}

// ---------------------------------------------------------------- completion

TEST(LevelCompletion, EndsOnceAndPaysTheFirstLevelWinOnce) {
    Track t;
    int raised = 0;
    std::vector<bool> results;
    t.level->LevelCompleted.Add([&](bool won) {
        ++raised;
        results.push_back(won);
    });
    t.Build(0, "01");
    const int gems = t.wallet->ModifyGems();
    t.level->OnLevelCompleted(true);
    t.level->OnLevelCompleted(true);
    t.level->OnLevelCompleted(false);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(t.wallet->ModifyGems(), gems + 60);
    EXPECT_TRUE(t.level->IsComplete());

    // A revive opens the level again; a later level's win pays nothing here.
    t.level->SetIsComplete(false);
    t.levels->SetCurrentLevelIndex(1);
    t.level->OnLevelCompleted(false);
    t.Reset();
    t.Build(1, "01");
    EXPECT_FALSE(t.level->IsComplete());
    t.level->OnLevelCompleted(true);
    EXPECT_EQ(results, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(t.wallet->ModifyGems(), gems + 60);
}

// ---------------------------------------------------------------- the end of the level

TEST(LevelFinish, WallLabelsCountUpFromOneAFrameLater) {
    Track t;
    t.Build(1, "0(24)");
    eng::GameObject* poolerParent = t.w.CreateObject("Pools");
    ObjectPooler::Instance()->transform()->SetParent(poolerParent->transform());
    eng::GameObject* row = Make("Row", t.level->spawnedLevel.Get());
    std::vector<WallMulti*> walls;
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* wall = Make("Wall", row);
        walls.push_back(wall->AddComponent<WallMulti>());
        walls.back()->wallText = Make("Label", wall)->AddComponent<eng::ui::Label>();
    }
    t.level->AddMultiToWall();
    EXPECT_TRUE(walls[0]->wallText->text().empty());
    t.w.StepFrame(kStep);
    std::vector<std::string> texts;
    for (WallMulti* wall : walls) {
        texts.push_back(wall->wallText->text());
        EXPECT_EQ(wall->transform()->parent(), poolerParent->transform());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"x1.0", "x1.3", "x1.6", "x1.9"}));
    // The labels fade in over half a second of unscaled time.
    EXPECT_EQ(walls[0]->wallText->color.a, 0.0f);
    t.w.StepFrames(30, kStep);
    for (WallMulti* wall : walls) EXPECT_EQ(wall->wallText->color.a, 1.0f);
}

TEST(LevelFinish, ArrowsShowOnceTheEjectedBossHasPassedThem) {
    Track t;
    t.Build(1, "0(24)");
    WallSpawner* spawner = t.level->wallSpawner.Get();
    Enemy* boss = t.level->CurrentLevelEnemy();
    ASSERT_TRUE(spawner && boss);
    boss->transform()->SetPosition({0, 0, 0});
    auto arrowAt = [&](float z) {
        BossEjectArrow* arrow = t.w.Instantiate([&] {
                                       eng::GameObject* object = Make("Arrow", nullptr, {0, 0, z});
                                       Make("Sprite", object)->AddComponent<eng::SpriteRenderer>()->color =
                                           eng::Color::White().WithAlpha(0);
                                       return object;
                                   })
                                    ->AddComponent<BossEjectArrow>();
        spawner->arrows.emplace_back(arrow);
        return arrow;
    };
    // The arrows point along the eject run (+z).
    BossEjectArrow* behind = arrowAt(-5);
    BossEjectArrow* ahead = arrowAt(5);
    BossEjectArrow* onTop = arrowAt(0);
    t.level->ShowArrowsAccordingToEnemyEjectPosition();
    EXPECT_EQ(behind->Color().a, 1.0f);
    EXPECT_EQ(ahead->Color().a, 0.0f);
    EXPECT_EQ(onTop->Color().a, 0.0f);

    boss->transform()->SetPosition({0, 0, 8});
    t.w.StepFrame(kStep);
    EXPECT_EQ(ahead->Color().a, 1.0f);
    EXPECT_EQ(onTop->Color().a, 1.0f);

    // Once the boss slides to the locked wall the routine ends; later arrows stay hidden.
    boss->moveToLockedWall = true;
    t.w.StepFrame(kStep);
    BossEjectArrow* late = arrowAt(-20);
    t.w.StepFrames(3, kStep);
    EXPECT_EQ(late->Color().a, 0.0f);
}

TEST(LevelFinish, ACompletedLevelStopsTheArrowRoutine) {
    Track t;
    t.Build(1, "0(24)");
    WallSpawner* spawner = t.level->wallSpawner.Get();
    t.level->CurrentLevelEnemy()->transform()->SetPosition({0, 0, 0});
    BossEjectArrow* arrow = t.w.Instantiate([&] {
                                   eng::GameObject* object = Make("Arrow", nullptr, {0, 0, 5});
                                   Make("Sprite", object)->AddComponent<eng::SpriteRenderer>()->color =
                                       eng::Color::Clear();
                                   return object;
                               })
                                ->AddComponent<BossEjectArrow>();
    spawner->arrows.emplace_back(arrow);
    t.level->ShowArrowsAccordingToEnemyEjectPosition();
    t.level->OnLevelCompleted(true);
    t.level->CurrentLevelEnemy()->transform()->SetPosition({0, 0, 10});
    t.w.StepFrames(2, kStep);
    EXPECT_EQ(arrow->Color().a, 0.0f);
}

// ---------------------------------------------------------------- pickup looks

struct ArrowCase {
    int64_t showArrowUntil;
    int levelIndex;
    bool goodShown;
};

TEST(PickupLooks, GuideArrowsFollowTheArrowIndicatorLevel) {
    const ArrowCase cases[] = {
        {2, 0, true}, {2, 1, true}, {2, 2, false}, {-1, 0, false}, {-1, 5, false}, {0, 0, true}, {0, 30, true},
    };
    for (const ArrowCase& c : cases) {
        Track t;
        t.ab->showArrowUntil = c.showArrowUntil;
        t.Build(c.levelIndex, "0", "0");
        t.handler->Init();
        const std::vector<BodyPartSpawner*> pickups = Track::PickupsOf(t.Placed()[1]);
        ASSERT_EQ(pickups.size(), 3u);
        // Hero1 is the level hero: a good part; the two others are bad parts and never show an arrow.
        EXPECT_EQ(pickups[0]->arrow->activeSelf(), c.goodShown) << c.showArrowUntil << " at " << c.levelIndex;
        EXPECT_FALSE(pickups[1]->arrow->activeSelf());
        EXPECT_FALSE(pickups[2]->arrow->activeSelf());
        EXPECT_TRUE(pickups[0]->particles->gameObject()->activeSelf());
        EXPECT_FALSE(pickups[1]->particles->gameObject()->activeSelf());
    }
}

TEST(PickupLooks, MoreObviousGameplayHidesArrowsAndMarksGoodPartsByMaterial) {
    Track t;
    t.ab->moreObviousGameplay = true;
    t.ab->showArrowUntil = 0;
    t.Build(1, "0", "0");
    t.handler->Init();
    for (eng::GameObject* platform : t.Placed())
        for (BodyPartSpawner* spawner : Track::PickupsOf(platform)) {
            const bool good = spawner->character == Characters::Vexmoor;
            EXPECT_FALSE(spawner->arrow->activeSelf());
            EXPECT_EQ(spawner->goodCollectableFx->activeSelf(), good);
            EXPECT_EQ(spawner->partRend->sharedMaterial()->name, good ? "mat_bodypart_good" : "mat_bodypart_bad");
            // The lift's highlight switch does not undo the look.
            spawner->ToggleGoodCollectableVFX(!good);
            EXPECT_EQ(spawner->goodCollectableFx->activeSelf(), good);
        }
}

TEST(PickupLooks, ARebuiltTrackGetsLivePartsFromThePool) {
    Track t;
    t.Build(1, "0", "0");
    t.Reset();
    t.Build(1, "0", "0");
    for (eng::GameObject* platform : t.Placed())
        for (BodyPartSpawner* spawner : Track::PickupsOf(platform)) {
            ASSERT_TRUE(spawner->part);
            EXPECT_EQ(spawner->part->transform()->parent(), spawner->transform());
            EXPECT_TRUE(spawner->part->activeInHierarchy());
        }
}

TEST(PickupLooks, BonusLevelPickupsCarryARandomHeroAndLookGood) {
    Track t;
    t.Build(1, "0(28)", "0");
    t.levels->isInBonusLevel = true;
    t.handler->Init();
    for (eng::GameObject* platform : t.Placed())
        for (BodyPartSpawner* spawner : Track::PickupsOf(platform)) {
            EXPECT_GE(static_cast<int>(spawner->character), 1);
            EXPECT_LE(static_cast<int>(spawner->character), 14);
            EXPECT_EQ(spawner->partType, SoundType::Game_CollectGood);
            EXPECT_TRUE(spawner->goodCollectableFx->activeSelf());
        }
}

TEST(PickupLooks, AFullTransformationTurnsEveryDressedPickupIntoGems) {
    Track t;
    t.Build(1, "0", "0");
    t.handler->Init();
    ASSERT_EQ(t.handler->collectableArmorList.size(), 12u);
    // Some platforms lay gem grids of their own; only the new ones count.
    auto grids = [&] {
        std::set<eng::Transform*> found;
        for (eng::GameObject* platform : t.Placed())
            for (eng::Transform* child : platform->transform()->children())
                if (child->gameObject()->name() == "CollectableSpawner") found.insert(child);
        return found;
    };
    const std::set<eng::Transform*> laid = grids();
    t.levels->hideCrystal = true;
    t.handler->SwitchBodyPartToCrystals();
    EXPECT_FALSE(t.levels->hideCrystal);
    for (const auto& spawner : t.handler->collectableArmorList) EXPECT_FALSE(spawner->gameObject()->activeSelf());
    int added = 0;
    for (eng::Transform* grid : grids()) {
        if (laid.count(grid)) continue;
        ++added;
        EXPECT_NEAR(grid->position().y, -0.5f, 1e-5f);
    }
    EXPECT_EQ(added, 12);
}

TEST(PickupLooks, TheSharedSpinSkipsHiddenPickupsAndDropsDestroyedOnes) {
    Track t;
    auto* spin = CollectableAndBodyPartRotator::Instance();
    eng::GameObject* shown = t.w.CreateObject("Shown");
    eng::GameObject* hidden = t.w.CreateObject("Hidden");
    eng::GameObject* gone = t.w.CreateObject("Gone");
    // The pooled gems entered the spin when the pool made them; they wait hidden.
    const size_t pooled = spin->objectsToRotate.size();
    spin->AddObjectAndStartRotation(gone);
    spin->AddObjectAndStartRotation(hidden);
    spin->AddObjectAndStartRotation(shown);
    spin->AddObjectAndStartRotation(shown);
    EXPECT_EQ(spin->objectsToRotate.size(), pooled + 3);
    hidden->SetActive(false);
    spin->transform()->SetRotation(eng::Quaternion::Euler(0, 40, 0));
    t.w.DestroyImmediate(gone);
    // The frame that meets the destroyed entry drops it and copies nothing more.
    t.w.StepFrame(kStep);
    EXPECT_EQ(spin->objectsToRotate.size(), pooled + 2);
    EXPECT_NEAR(Yaw(shown), 0.0f, 1e-3f);
    t.w.StepFrame(kStep);
    EXPECT_NEAR(Yaw(shown), 40.0f, 1e-3f);
    EXPECT_NEAR(Yaw(hidden), 0.0f, 1e-3f);
}

TEST(PickupLooks, GuideArrowsFaceTheCameraAndBobTogether) {
    Track t;
    auto* bounce = t.w.Get<ArrowBounce>();
    Cameras* cameras = t.scene.cameras;
    eng::GameObject* camera = t.w.CreateObject("MainCamera");
    camera->transform()->SetPosition({10, 5, 2});
    cameras->mainCam = camera->AddComponent<eng::Camera>();
    eng::GameObject* holder = t.w.CreateObject("Pickup");
    holder->transform()->SetPosition({0, 3, 2});
    eng::GameObject* arrowObject = t.w.CreateObject("Arrow", holder->transform());
    arrowObject->transform()->SetLocalEulerAngles({20, 0, 0});
    arrowObject->AddComponent<Arrow>();
    bounce->Init();
    t.w.StepFrames(20, kStep);
    // Arrows copy the bob in their frame callback, before the frame's tweens: hold the bob for a frame.
    t.w.Time().SetTimeScale(0);
    t.w.StepFrame(kStep);
    t.w.Time().SetTimeScale(1);
    const float height = bounce->transform()->position().y;
    EXPECT_GE(height, 0.5f);
    EXPECT_LE(height, 0.7f);
    EXPECT_FLOAT_EQ(arrowObject->transform()->localPosition().y, height);
    // Turned about the vertical axis towards the camera (+x from the arrow), its own tilt kept.
    const eng::Vector3 angles = arrowObject->transform()->eulerAngles();
    EXPECT_NEAR(angles.y, 90.0f, 1e-2f);
    EXPECT_NEAR(angles.x, 20.0f, 1e-2f);
    // The bob goes back down after its 0.5 s up.
    t.w.StepSeconds(0.25, kStep);
    EXPECT_LT(bounce->transform()->position().y, 0.7f);
}

// ---------------------------------------------------------------- full-hero pickup

struct FullHeroStage {
    Track t;
    HeroUnlocker* unlocker = nullptr;
    MainMenuUI* menu = nullptr;

    FullHeroStage() {
        unlocker = t.w.CreateObject("HeroUnlocker")->AddComponent<HeroUnlocker>();
        menu = t.w.CreateObject("MainMenu")->AddComponent<MainMenuUI>();
        // The pickup reaches the menu in use through the screen manager, which chooses it at start-up.
        game::UIManager* ui = game::UIManager::Instance();
        ui->refs.defaultMainMenuUI = menu;
        ui->Init();
        scenes::ConnectMenuStart(*menu);
        t.ab->useFullBodyRV = true;
        t.ab->fullBodyRBStartLevel = 3;
        t.ab->newFullHeroStartRV = false;
    }

    FullBodyCollectable* Pickup(FullHeroRVPosition position, bool isDefault) {
        eng::GameObject* object = t.w.Instantiate([&] {
            eng::GameObject* root = Make("FullBody", nullptr);
            auto* pickup = root->AddComponent<FullBodyCollectable>();
            pickup->positionInlevel = position;
            pickup->isDefaultFullBodyRV = isDefault;
            pickup->modelHolder = Make("Model", root);
            eng::GameObject* head = Make("Head", pickup->modelHolder.Get());
            pickup->bodyParts.push_back({BodyPart::Head, head->AddComponent<eng::MeshFilter>()});
            auto* box = root->AddComponent<eng::BoxCollider>();
            box->isTrigger = true;
            pickup->col = box;
            return root;
        });
        return object->GetComponent<FullBodyCollectable>();
    }
};

struct FullHeroVisibilityCase {
    bool useRV;
    int64_t startLevel;
    bool newStartRV;
    int positionIndex;
    int levelIndex;
    FullHeroRVPosition position;
    bool isDefault;
    bool shown;
};

TEST(FullHeroPickup, VisibilityFollowsTheSwitches) {
    using P = FullHeroRVPosition;
    const FullHeroVisibilityCase cases[] = {
        {.useRV = true,
         .startLevel = 3,
         .newStartRV = false,
         .positionIndex = 0,
         .levelIndex = 2,
         .position = P::start,
         .isDefault = true,
         .shown = true},  // the third level (index 2) is the first with one
        {.useRV = true,
         .startLevel = 3,
         .newStartRV = false,
         .positionIndex = 0,
         .levelIndex = 1,
         .position = P::start,
         .isDefault = true,
         .shown = false},
        {.useRV = false,
         .startLevel = 3,
         .newStartRV = false,
         .positionIndex = 0,
         .levelIndex = 5,
         .position = P::start,
         .isDefault = true,
         .shown = false},  // the feature is off
        {.useRV = true,
         .startLevel = 3,
         .newStartRV = false,
         .positionIndex = 0,
         .levelIndex = 5,
         .position = P::middle,
         .isDefault = false,
         .shown = false},  // only the default pickup without the new switch
        {.useRV = true,
         .startLevel = 3,
         .newStartRV = true,
         .positionIndex = 1,
         .levelIndex = 5,
         .position = P::middle,
         .isDefault = false,
         .shown = true},  // only the configured position with it
        {.useRV = true,
         .startLevel = 3,
         .newStartRV = true,
         .positionIndex = 1,
         .levelIndex = 5,
         .position = P::start,
         .isDefault = true,
         .shown = false},
    };
    for (const FullHeroVisibilityCase& c : cases) {
        FullHeroStage s;
        s.t.ab->useFullBodyRV = c.useRV;
        s.t.ab->fullBodyRBStartLevel = c.startLevel;
        s.t.ab->newFullHeroStartRV = c.newStartRV;
        s.t.ab->newFullHeroStartRVPositionIndex = c.positionIndex;
        s.t.levels->SetCurrentLevelIndex(c.levelIndex);
        FullBodyCollectable* pickup = s.Pickup(c.position, c.isDefault);
        EXPECT_EQ(pickup->gameObject()->activeSelf(), c.shown) << "case at level " << c.levelIndex;
        // Only a shown pickup listens for the run start.
        EXPECT_EQ(s.t.levels->RunStartedFromMenu.Count(), c.shown ? 1u : 0u);
    }
}

TEST(FullHeroPickup, RunStartDrawsAnotherUnlockedHeroOrHidesThePickup) {
    using C = Characters;
    FullHeroStage s;
    s.t.ab->newFullHeroStartRV = true;
    s.t.ab->newFullHeroStartRVPositionIndex = 0;
    s.t.levels->SetCurrentLevelIndex(4);
    auto mesh = std::make_shared<eng::Mesh>();
    s.t.handler->storedCharactersAndBodyParts[C::Lumark][BodyPart::Head] = mesh;

    // Only the level hero unlocked: nothing else to show.
    s.unlocker->unlockedCharacters = {C::Vexmoor};
    FullBodyCollectable* lonely = s.Pickup(FullHeroRVPosition::start, false);
    s.t.levels->ReportRunStartedFromMenu();
    EXPECT_FALSE(lonely->gameObject()->activeSelf());

    // Every unlocked entry is the level hero: no draw can succeed, and the redraw must still end.
    s.unlocker->unlockedCharacters = {C::Vexmoor, C::Vexmoor, C::Vexmoor};
    FullBodyCollectable* stuck = s.Pickup(FullHeroRVPosition::start, false);
    s.t.levels->ReportRunStartedFromMenu();
    EXPECT_FALSE(stuck->gameObject()->activeSelf());

    // This start is the menu's play tap with the level hero, which reaches the pickups through the level manager.
    s.unlocker->unlockedCharacters = {C::Vexmoor, C::Lumark};
    s.unlocker->ownedCharacters = {C::Vexmoor};
    s.unlocker->startingHero = C::Vexmoor;
    FullBodyCollectable* other = s.Pickup(FullHeroRVPosition::start, false);
    other->col->SetEnabled(false);
    s.menu->StartGame();
    EXPECT_TRUE(other->gameObject()->activeSelf());
    EXPECT_EQ(other->chara, C::Lumark);
    EXPECT_EQ(other->bodyParts[0].partMesh->sharedMesh, mesh);
    EXPECT_TRUE(other->col->enabled());

    // The default pickup shows the level hero.
    FullBodyCollectable* fallback = s.Pickup(FullHeroRVPosition::start, true);
    s.t.levels->ReportRunStartedFromMenu();
    EXPECT_EQ(fallback->chara, C::Vexmoor);
}

TEST(FullHeroPickup, TheDrawIsReseededFromTheWorldClock) {
    using C = Characters;
    auto drawAt = [](double clockOffset, int32_t earlierSeed) {
        FullHeroStage s;
        s.t.ab->newFullHeroStartRV = true;
        s.t.ab->newFullHeroStartRVPositionIndex = 0;
        s.t.w.AdvanceWallClock(clockOffset);
        s.t.levels->SetCurrentLevelIndex(4);
        s.unlocker->unlockedCharacters = {C::Vexmoor, C::Granock, C::Quillon, C::Lumark, C::Hexana};
        FullBodyCollectable* pickup = s.Pickup(FullHeroRVPosition::start, false);
        eng::Random::InitState(earlierSeed);
        s.t.levels->ReportRunStartedFromMenu();
        return pickup->chara;
    };
    for (double offset : {0.0, 0.001, 0.25, 0.999}) {
        const C drawn = drawAt(offset, 1);
        EXPECT_NE(drawn, C::Vexmoor) << offset;
        EXPECT_NE(drawn, C::None) << offset;
        // Whatever the generator held before, the same clock draws the same hero.
        EXPECT_EQ(drawAt(offset, 987654), drawn) << offset;
    }
}

}  // namespace
}  // namespace game
