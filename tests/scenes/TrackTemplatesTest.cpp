#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "eng/physics/BoxCollider.h"
#include "eng/render/MeshRenderer.h"
#include "eng/testing/TestWorld.h"
#include "game/gameplay/BodyPartSpawner.h"
#include "game/gameplay/BonusBodyPartSpawner.h"
#include "game/gameplay/CollectableSpawner.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Platform.h"
#include "game/gameplay/Rotater.h"
#include "game/gameplay/WallSpawner.h"
#include "game/records/BonusLevelData.h"
#include "game/records/LevelPlatformData.h"
#include "kit/TemplateRegistry.h"
#include "scenes/PickupTemplates.h"
#include "scenes/PlatformTemplates.h"
#include "support/GameWorld.h"
#include "support/RunnerScene.h"

namespace app {
namespace {

// The shipped catalogues with every template registered, and each template built as the track builder builds it.
// The platforms stand among the collaborators a level's objects read (the runner's test scene without the runner),
// which registers every template.
struct Templates : ::testing::Test {
    support::GameWorld world;
    support::RunnerScene scene{world, {.runner = false}};

    eng::GameObject* Build(const std::string& name) {
        // An unknown name comes back as null rather than failing here, so the caller's assertion
        // can say which record named it.
        const kit::ObjectTemplate made = kit::TemplateRegistry::Find(name);
        if (!made) return nullptr;
        eng::GameObject* root = world.Instantiate([&] { return made(); });
        // Creation callbacks (the corners' sides) have run once the batch is done.
        world.StepFrame(0.02f);
        return root;
    }
    // The map is sorted by index and keeps one name for each, so with indices from 0 the highest
    // one plus 1 equals the size only when none is missing: 28 entries must end at 27.
    std::map<int, std::string> Catalogue() {
        std::map<int, std::string> byIndex;
        for (const auto& record : world.Assets().LoadAll<game::LevelPlatformData>("LevelPlatforms"))
            byIndex[record->index] = record->templateName;
        return byIndex;
    }
    // A solid box with the tag doesn't count, and an object with two trigger boxes would be listed
    // twice.
    static std::vector<eng::GameObject*> Tagged(eng::GameObject* root, const std::string& tag) {
        std::vector<eng::GameObject*> found;
        for (auto* box : root->GetComponentsInChildren<eng::BoxCollider>(true))
            if (box->isTrigger && box->gameObject()->tag() == tag) found.push_back(box->gameObject());
        return found;
    }
};

TEST_F(Templates, EveryCatalogueEntryBuildsAPlatformThatEndsAheadOfItsStart) {
    const auto catalogue = Catalogue();
    ASSERT_GE(catalogue.size(), 28u);
    // The indices run without gaps, so a level's order never names a missing piece.
    EXPECT_EQ(catalogue.rbegin()->first + 1, static_cast<int>(catalogue.size()));
    // Turned round to be keyed by name, the catalogue builds a template once even when several
    // indices name it. The index is kept for failure messages, and the start platform is added by
    // hand with -1.
    std::map<std::string, int> entries;
    for (const auto& [index, name] : catalogue) entries[name] = index;
    entries[std::string(scenes::kStartPlatformTemplate)] = -1;
    for (const auto& [name, index] : entries) {
        eng::GameObject* root = Build(name);
        ASSERT_NE(root, nullptr) << index << " " << name << " is not registered";
        const auto* platform = root->GetComponent<game::Platform>();
        ASSERT_NE(platform, nullptr) << name;
        ASSERT_TRUE(platform->endPosition) << name;
        const eng::Vector3 end = platform->EndPosition();
        // A corner's end lies to its side; every piece moves the cursor at least its lead-in forward.
        EXPECT_GT(end.z, 5.0f) << name;
        // The next piece must find floor under its start: some solid slab reaches the end marker.
        bool floored = false;
        // Extents are half sizes, so a slab centred at z 10 with an extent of 10 still holds an
        // end at z 20. The 0.01 allows for rounding when the marker lies on the edge. Height isn't
        // compared.
        for (auto* box : root->GetComponentsInChildren<eng::BoxCollider>(true)) {
            if (box->isTrigger) continue;
            const eng::Bounds b = box->bounds();
            floored = floored || (std::fabs(b.center.x - end.x) <= b.extents.x + 0.01f &&
                                  std::fabs(b.center.z - end.z) <= b.extents.z + 0.01f);
        }
        EXPECT_TRUE(floored) << name;
        // Destroyed at once, so the next piece is built without this one still in the world.
        world.DestroyImmediate(root);
    }
}

TEST_F(Templates, PiecesCarryWhatTheTrackBuilderAndTheRunnerLookFor) {
    const auto catalogue = Catalogue();
    struct Case {
        int index;
        float turn;  // 0: no corner
        int pickups;
        // Null leaves the finish tag unchecked; it doesn't demand that there is none.
        const char* finishTag;
        bool boss;
    };
    const Case cases[] = {
        {.index = 0, .turn = 0, .pickups = 3, .finishTag = nullptr, .boss = false},
        {.index = 4, .turn = -90, .pickups = 0, .finishTag = nullptr, .boss = false},
        {.index = 5, .turn = 90, .pickups = 0, .finishTag = nullptr, .boss = false},
        {.index = 6, .turn = 0, .pickups = 0, .finishTag = nullptr, .boss = false},
        {.index = 13, .turn = 0, .pickups = 3, .finishTag = nullptr, .boss = false},
        {.index = 14, .turn = 0, .pickups = 3, .finishTag = nullptr, .boss = false},
        {.index = 15, .turn = 0, .pickups = 3, .finishTag = nullptr, .boss = false},
        {.index = 24, .turn = 0, .pickups = 0, .finishTag = "FinishLine", .boss = true},
        {.index = 25, .turn = 0, .pickups = 0, .finishTag = "FinishLine2", .boss = true},
        {.index = 26, .turn = 0, .pickups = 0, .finishTag = "FinishLine", .boss = true},
        {.index = 27, .turn = 0, .pickups = 0, .finishTag = "FinishLine3", .boss = false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(catalogue.count(c.index)) << c.index;
        eng::GameObject* root = Build(catalogue.at(c.index));
        ASSERT_NE(root, nullptr) << c.index;
        // A piece without a Rotater counts as a turn of 0, so a missing corner fails against 90 or
        // -90 and an unexpected turn fails against 0.
        const auto* corner = root->GetComponentInChildren<game::Rotater>(true);
        EXPECT_FLOAT_EQ(corner ? corner->rotationVal : 0.0f, c.turn) << c.index;
        if (corner) {
            // The turn's markers: origin and exit on the inner edge, a road width apart; entry across the road.
            const eng::Vector3 o = corner->originPoint->transform()->position();
            const eng::Vector3 n = corner->entryPoint->transform()->position();
            const eng::Vector3 x = corner->exitPoint->transform()->position();
            // The side is taken without its sign because the two corners turn opposite ways; the
            // exit, in contrast, must lie ahead of the origin in both.
            EXPECT_NEAR(std::fabs(n.x - o.x), 2 * scenes::kRoadHalfWidth, 1e-4f) << c.index;
            EXPECT_NEAR(x.z - o.z, 2 * scenes::kRoadHalfWidth, 1e-4f) << c.index;
            EXPECT_EQ(corner->gameObject()->GetComponent<eng::BoxCollider>()->isTrigger, true) << c.index;
        }
        const auto spawners = root->GetComponentsInChildren<game::BodyPartSpawner>(true);
        EXPECT_EQ(static_cast<int>(spawners.size()), c.pickups) << c.index;
        if (c.index >= 13 && c.index <= 15) {
            // The safety re-deal reads the group in hierarchy order: the three pickups first, left to right.
            for (int i = 0; i < 3; ++i) {
                const auto* spawner =
                    root->transform()->GetChild(i)->gameObject()->GetComponent<game::BodyPartSpawner>();
                ASSERT_NE(spawner, nullptr) << c.index << " child " << i;
                // i - 1 gives -1, 0 and 1, so the children stand one lane offset left of the
                // middle, on it and right of it.
                EXPECT_NEAR(spawner->transform()->localPosition().x, (i - 1) * scenes::kLaneOffset, 1e-5f);
            }
        }
        for (const auto* spawner : spawners) EXPECT_EQ(spawner->gameObject()->tag(), "Bodypart") << c.index;
        if (c.finishTag) {
            EXPECT_EQ(Tagged(root, c.finishTag).size(), 1u) << c.index;
        }
        const auto enemies = root->GetComponentsInChildren<game::Enemy>(true);
        // Only the last enemy found decides: a piece with no enemies, or with a last one that
        // isn't a true enemy, counts as having no boss.
        EXPECT_EQ(!enemies.empty() && enemies.back()->isTrueEnemy, c.boss) << c.index;
        if (c.index == 24) {
            EXPECT_NE(root->GetComponent<game::WallSpawner>(), nullptr);
        }
        world.DestroyImmediate(root);
    }
}

TEST_F(Templates, EveryBonusAndSeasonalRecordNamesAWholeLevel) {
    std::vector<std::string> bonus, seasonal;
    // Each record gives three names, and a template named by several records is built again for
    // each.
    for (const auto& record : world.Assets().LoadAll<game::BonusLevelData>("BonusLevelsData"))
        for (const std::string& name :
             {record->levelTemplate, record->levelTemplateMale, record->levelTemplateComposite})
            bonus.push_back(name);
    for (const auto& record : world.Assets().LoadAll<game::BonusLevelData>("ChristmasLevelsData"))
        for (const std::string& name :
             {record->levelTemplate, record->levelTemplateMale, record->levelTemplateComposite})
            seasonal.push_back(name);
    // With an empty list the loops below would pass without building anything.
    ASSERT_FALSE(bonus.empty());
    ASSERT_FALSE(seasonal.empty());
    for (const std::string& name : bonus) {
        eng::GameObject* root = Build(name);
        ASSERT_NE(root, nullptr) << name;
        // Six pieces of the bonus hero fill the base body, then the chest fight.
        EXPECT_EQ(root->GetComponentsInChildren<game::BonusBodyPartSpawner>(true).size(), 6u) << name;
        EXPECT_EQ(Tagged(root, "FinishBonus").size(), 1u) << name;
        world.DestroyImmediate(root);
    }
    for (const std::string& name : seasonal) {
        eng::GameObject* root = Build(name);
        ASSERT_NE(root, nullptr) << name;
        // Keyed by body part, the map's size counts different slots, however many pickups share
        // one: seven pickups over six parts still give 6.
        std::map<game::BodyPart, int> slots;
        for (const auto* spawner : root->GetComponentsInChildren<game::BodyPartSpawner>(true))
            ++slots[spawner->bodyPart];
        EXPECT_EQ(slots.size(), 6u) << name << ": every slot can be filled";
        EXPECT_EQ(Tagged(root, "FinishLine3").size(), 1u) << name;
        world.DestroyImmediate(root);
    }
}

// Every gem grid of the track comes from the registry's "CollectableSpawner", which the pieces look up once per
// world: a later registration under that name must still be what they build.
TEST_F(Templates, TheGemGridsFollowTheTemplateRegisteredUnderTheirName) {
    const auto grids = [](eng::GameObject* root) {
        std::vector<std::string> names;
        for (auto* grid : root->GetComponentsInChildren<game::CollectableSpawner>(true))
            names.push_back(grid->gameObject()->name());
        return names;
    };
    eng::GameObject* before = Build("GemBridge");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(grids(before), (std::vector<std::string>{"CollectableSpawner"}));
    kit::TemplateRegistry::Register("CollectableSpawner", [] {
        eng::GameObject* grid = eng::World::Current().CreateObject("OtherGrid");
        grid->AddComponent<game::CollectableSpawner>();
        return grid;
    });
    eng::GameObject* after = Build("GemBridge");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(grids(after), (std::vector<std::string>{"OtherGrid"}));
}

// A piece built before the gem grid is registered has none; it is not remembered as missing.
TEST(TrackGemGrids, AGridRegisteredAfterAPieceWasBuiltWithoutItIsFound) {
    support::GameWorld world;
    scenes::RegisterPlatformTemplates();
    const auto gridsOf = [&](const char* piece) {
        eng::GameObject* root = world.Instantiate([&] { return kit::TemplateRegistry::Find(piece)(); });
        return root->GetComponentsInChildren<game::CollectableSpawner>(true).size();
    };
    EXPECT_EQ(gridsOf("GemBridge"), 0u);
    scenes::RegisterPickupTemplates();
    EXPECT_EQ(gridsOf("GemBridge"), 1u);
}

// The pooled gems share one material of each look per world, as one asset; a gem that changes its own material
// (through `material()`) is given a copy, so the other gems keep their look.
TEST_F(Templates, PooledGemsShareTheirLookAndAGemThatChangesItsOwnLeavesTheOthersAlone) {
    eng::GameObject* first = Build("Collectable");
    eng::GameObject* second = Build("Collectable");
    ASSERT_TRUE(first && second);
    const auto rendererOf = [](eng::GameObject* gem, const char* model) {
        return gem->transform()->Find(model)->gameObject()->GetComponent<eng::MeshRenderer>();
    };
    for (const char* model : {"GemModel", "PresentModel"}) {
        auto shared = rendererOf(first, model)->sharedMaterial();
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(rendererOf(second, model)->sharedMaterial(), shared) << model;
    }
    EXPECT_EQ(rendererOf(first, "GemModel")->sharedMaterial()->name, "mat_gem");
    EXPECT_EQ(rendererOf(first, "PresentModel")->sharedMaterial()->name, "mat_present");

    rendererOf(first, "GemModel")->material()->SetColor(eng::Color::Red());
    EXPECT_EQ(rendererOf(first, "GemModel")->DrawnColor("_Color"), eng::Color::Red());
    EXPECT_EQ(rendererOf(second, "GemModel")->DrawnColor("_Color"), eng::Color::White());
    EXPECT_EQ(rendererOf(second, "GemModel")->sharedMaterial()->name, "mat_gem");
}

}  // namespace
}  // namespace app
