/*
 * Plays the equip scene, where body parts of different heroes are dragged from a row onto a model,
 * and checks the result on the model, on the runner and in the row. Begin starts the scene and
 * returns a stage helper; tests then drop pieces and run the world for a moment so that the row
 * can move to the next slot. What the runner wears is checked in two places, the player's list of
 * enabled parts and the models shown, because one could change without the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/gameplay/EquipScene.h"
#include "game/gameplay/HeroIdentityHolder.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerInput.h"
#include "game/kit/BodyPart.h"
#include "game/records/GameConfiguration.h"
#include "support/EquipStage.h"
#include "support/GameSceneTest.h"

namespace game {
namespace {

using support::kEquipScene;

// Indexed by the number of a BodyPart, so the order must be that of the enum.
constexpr const char* kSlotTriggers[] = {"Head", "LArm", "RArm", "Torso", "LLeg", "RLeg"};

// Reads the player's record of worn parts. It uses find instead of [] so that asking about a hero
// adds no empty entry to the map.
bool RunnerWears(const Player& player, Characters hero, BodyPart slot) {
    const auto worn = player.enabledBodyParts.find(hero);
    if (worn == player.enabledBodyParts.end()) return false;
    return std::find(worn->second.begin(), worn->second.end(), slot) != worn->second.end();
}

// Asks the runner's models instead of the record. Empty references are skipped, and the first
// model of the hero decides.
bool RunnerShows(const Player& player, Characters hero, BodyPart slot) {
    for (const auto& model : player.refs.heroes)
        if (const HeroIdentityHolder* m = model.Get(); m && m->hero == hero) return m->IsShown(slot);
    return false;
}

// The equip scene started, with the tuning's `equipBothLimbs` as given.
support::EquipStage Begin(support::GameWorld& world, bool equipBothLimbs) {
    world.Start(kEquipScene);
    // Set after the start, when the configuration can be fetched from the world, and before the
    // first frames run.
    world.Get<GameConfiguration>()->equipBothLimbs = equipBothLimbs;
    world.Run(0.1f);
    return support::EquipStage(world);
}

struct EquipScene : ::testing::Test {
    support::GameWorld world;
    // Null until Begin has run, so RunnerWears below must not be called earlier.
    Player* player = nullptr;

    support::EquipStage Begin(bool equipBothLimbs) {
        // The game:: prefix reaches the free function; without it the name would find this member.
        // RunnerWears below does the same.
        support::EquipStage stage = game::Begin(world, equipBothLimbs);
        player = world.Get<Player>();
        return stage;
    }
    bool RunnerWears(Characters hero, BodyPart slot) const { return game::RunnerWears(*player, hero, slot); }
};

TEST_F(EquipScene, TheRowLiesBeforeTheModelOnePiecePerHero) {
    support::EquipStage stage = Begin(false);
    ASSERT_EQ(stage.row->spawnedParts.size(), 14u);
    for (size_t i = 0; i < stage.row->spawnedParts.size(); ++i) {
        const BodyPartCreator* piece = stage.row->spawnedParts[i].Get();
        // Heroes are numbered from 1 in row order, so the value 0 has no piece.
        EXPECT_EQ(static_cast<int>(piece->character), static_cast<int>(i) + 1);
        EXPECT_EQ(piece->bodyPart, BodyPart::Head);
        // Pieces lie 0.9 apart, the first at x = 0.9 - 3 = -2.1 and the fourteenth at 12.6 - 3 =
        // 9.6.
        EXPECT_EQ(piece->transform()->localPosition(), eng::Vector3(0.9f * static_cast<float>(i + 1) - 3, 1, -0.1f));
        EXPECT_EQ(piece->filter->transform()->parent()->localScale(), eng::Vector3::One() * 1.7f) << "a big head";
    }
    EXPECT_FALSE(player->refs.playerInput->shouldMoveSideways) << "the drags dress, they do not steer";
}

TEST(EquipSceneRow, EachDropDressesTheModelAndTheRunnerAndMovesTheRowOn) {
    struct Case {
        bool equipBothLimbs;
        std::vector<BodyPart> row;
    } cases[] = {
        {true, {BodyPart::Head, BodyPart::LArm, BodyPart::Torso, BodyPart::LLeg}},
        {false, {BodyPart::Head, BodyPart::LArm, BodyPart::RArm, BodyPart::Torso, BodyPart::LLeg, BodyPart::RLeg}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.equipBothLimbs ? "both limbs" : "one limb at a time");
        // A new world for each case, as a finished body cannot be undressed here. This is why the
        // test does not use the fixture.
        support::GameWorld world;
        support::EquipStage stage = Begin(world, c.equipBothLimbs);
        Player* player = world.Get<Player>();
        const Characters hero = Characters::Vexmoor;
        std::vector<std::string> expectedTriggers;
        for (BodyPart slot : c.row) {
            ASSERT_TRUE(stage.RowShown());
            ASSERT_EQ(stage.RowSlot(), slot);
            stage.Drop(hero);
            // Long enough for the row to move on after a drop; the next pass expects the next
            // slot.
            world.Run(0.2f);
            std::vector<BodyPart> dressed = {slot};
            // With both limbs on, the left piece dresses the right side too, so the row has four
            // slots instead of six.
            if (c.equipBothLimbs && slot == BodyPart::LArm) dressed.push_back(BodyPart::RArm);
            if (c.equipBothLimbs && slot == BodyPart::LLeg) dressed.push_back(BodyPart::RLeg);
            for (BodyPart s : dressed) {
                EXPECT_TRUE(stage.ModelOf(hero)->IsShown(s)) << static_cast<int>(s);
                EXPECT_TRUE(RunnerShows(*player, hero, s)) << static_cast<int>(s);
                EXPECT_TRUE(RunnerWears(*player, hero, s)) << static_cast<int>(s);
            }
            // One trigger per model switched, hidden or shown: the thirteen other heroes and this one.
            expectedTriggers.insert(expectedTriggers.end(), 14, kSlotTriggers[static_cast<size_t>(slot)]);
        }
        EXPECT_FALSE(stage.RowShown()) << "every slot done";
        expectedTriggers.push_back("FullBody");
        // The full sequence is compared, so an extra trigger fails too. Four slots give 4 * 14 + 1
        // = 57 triggers and six give 85; a right limb dressed along with the left adds none of its
        // own.
        EXPECT_EQ(stage.DisplayTriggers(), expectedTriggers);
        EXPECT_EQ(player->enabledBodyParts[hero].size(), 6u);
        // The run starts by itself 7 s after the whole body.
        world.Run(6.7f);
        // The last drop is 0.2 + 6.7 = 6.9 s ago, just short of the 7 s; the 0.3 s below takes it
        // to 7.2 s.
        EXPECT_FALSE(player->refs.playerInput->shouldMoveSideways);
        world.Run(0.3f);
        EXPECT_FALSE(player->refs.playerInput->waitForTap);
        EXPECT_TRUE(player->refs.playerInput->shouldMoveSideways);
    }
}

TEST_F(EquipScene, AnotherHerosPieceTakesTheSlotAndTwoQuickDropsMoveTheRowOnce) {
    support::EquipStage stage = Begin(false);
    stage.Drop(Characters::Vexmoor);
    world.Run(0.2f);
    ASSERT_EQ(stage.RowSlot(), BodyPart::LArm);

    // Two heroes' arms dropped within 0.15 s: the second takes the slot, the row moves on once.
    stage.Drop(Characters::Vexmoor);
    stage.Drop(Characters::Granock);
    world.Run(0.3f);
    // Had both drops moved the row, it would show the torso by now.
    EXPECT_EQ(stage.RowSlot(), BodyPart::RArm);
    EXPECT_FALSE(stage.ModelOf(Characters::Vexmoor)->IsShown(BodyPart::LArm));
    EXPECT_TRUE(stage.ModelOf(Characters::Granock)->IsShown(BodyPart::LArm));
    EXPECT_FALSE(RunnerWears(Characters::Vexmoor, BodyPart::LArm));
    EXPECT_TRUE(RunnerWears(Characters::Granock, BodyPart::LArm));

    // The same hero's piece again while its slot shows: nothing more, the row moves on once.
    stage.Drop(Characters::Granock);
    stage.Drop(Characters::Granock);
    world.Run(0.3f);
    EXPECT_EQ(stage.RowSlot(), BodyPart::Torso);
    EXPECT_TRUE(RunnerWears(Characters::Granock, BodyPart::RArm));
}

TEST_F(EquipScene, APieceLetGoAwayFromTheModelComesBackOrStays) {
    support::EquipStage stage = Begin(false);
    for (bool onlyX : {false, true}) {
        SCOPED_TRACE(onlyX ? "only x" : "free");
        BodyPartCreator* piece = stage.PieceOf(Characters::Tendrix);
        auto* drag = piece->gameObject()->GetComponent<DragObject>();
        drag->onlyX = onlyX;
        const eng::Vector3 home = piece->transform()->position();
        // The second argument makes the piece end away from the model, so it is let go without
        // being put on.
        stage.Drop(Characters::Tendrix, 4.0f);
        EXPECT_FALSE(drag->IsDragging());
        if (onlyX) {
            EXPECT_NE(piece->transform()->position().x, home.x);
            // Exact equality is meant: the height must not change at all.
            EXPECT_EQ(piece->transform()->position().y, home.y) << "it only slides sideways";
        }
        world.Run(0.2f);
        if (onlyX) {
            EXPECT_NE(piece->transform()->position().x, home.x) << "it stays where it was let go";
        } else {
            EXPECT_EQ(piece->transform()->position(), home);
        }
        // Holds in both modes: scale and effect are as they should be for a resting piece,
        // wherever it was let go.
        EXPECT_EQ(piece->transform()->localScale(), eng::Vector3::One());
        EXPECT_TRUE(drag->vfx->activeSelf());
        EXPECT_EQ(stage.RowSlot(), BodyPart::Head) << "nothing was put on";
        // Puts the piece back by hand, since in the mode limited to x it stayed where it was
        // dropped.
        piece->transform()->SetPosition(home);
    }
}

}  // namespace
}  // namespace game
