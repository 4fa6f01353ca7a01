/*
 * Covers level layouts from file to placed object. The shipped layouts are loaded through a
 * started game scene and their template names looked up in the registry, while small inline texts
 * probe which layouts read, which fail and what the error says. A last test spawns a platform
 * piece in a bare world and checks its pose.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "eng/testing/TestWorld.h"
#include "game/gameplay/Spawnable.h"
#include "game/records/LevelDefinition.h"
#include "kit/TemplateRegistry.h"
#include "support/GameWorld.h"

namespace {

using game::LevelDefinition;

TEST(LevelDefinitionShipped, EveryLayoutReadsAndNamesARegisteredTemplate) {
    support::GameWorld world;
    world.Start();  // the game scene registers the track's templates
    const auto layouts = world.Assets().LoadAll<LevelDefinition>("LevelDefinitions");
    ASSERT_FALSE(layouts.empty());
    for (const auto& layout : layouts) {
        EXPECT_FALSE(layout->CommonObjects->empty()) << layout->name;
        for (const auto& object : *layout->CommonObjects)
            EXPECT_TRUE(kit::TemplateRegistry::Find(object.templateName))
                << layout->name << ": " << object.templateName;
    }
    // Unreadable layouts are missing from the loaded list, so the loop above cannot notice them.
    // Counting the directory entries does; the folder must therefore hold nothing but layouts.
    const auto files = std::distance(
        std::filesystem::directory_iterator(std::filesystem::path(QUORL_TEST_DATA_DIR) / "LevelDefinitions"), {});
    EXPECT_EQ(static_cast<long>(layouts.size()), files) << "a layout that does not read is left out";
}

TEST(LevelDefinitionRead, ObjectsTakeTheirPoseOrTheDefaultsAndABrokenEntryNamesItsPlace) {
    struct Case {
        const char* text;
        const char* error;  // empty: reads
    };
    // Errors inside the list carry the entry's zero-based place: the two-number Scale sits in the
    // second object, so the message names CommonObjects[1].
    const Case cases[] = {
        {R"({"CommonObjects": []})", ""},
        {R"({"CommonObjects": [{"template": "Key", "Position": [1, 2, 3]}]})", ""},
        {R"({})", "missing field 'CommonObjects'"},
        {R"({"CommonObjects": {}})", "CommonObjects"},
        {R"({"CommonObjects": [{"Position": [1, 2, 3]}]})", "CommonObjects[0]: missing field 'template'"},
        {R"({"CommonObjects": [{"template": "Key"}, {"template": "Key", "Scale": [1, 2]}]})", "CommonObjects[1]"},
        {R"({"CommonObjects": [{"template": "", "Scale": [1, 1, 1]}]})", "names no template"},
        {R"([])", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LevelDefinition layout;
        std::string error;
        const bool read = game::ReadAsset(*eng::ParseJson(c.text), layout, error);
        // A row without an error text is one that must read.
        EXPECT_EQ(read, std::string(c.error).empty()) << error;
        if (!read) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }

    LevelDefinition layout;
    std::string error;
    ASSERT_TRUE(game::ReadAsset(*eng::ParseJson(R"({"CommonObjects": [{"template": "Key", "Position": [1, 2, 3]}]})"),
                                layout, error));
    const game::SpawnableObjectData& key = layout.CommonObjects->at(0);
    EXPECT_EQ(key.Position, (eng::Vector3{1, 2, 3}));
    // The record gave a position alone. The turn falls back to zero and the scale to one, so the
    // object keeps its size.
    EXPECT_EQ(key.EulerAngles, (eng::Vector3{0, 0, 0}));
    EXPECT_EQ(key.Scale, (eng::Vector3{1, 1, 1}));

    // Saving another layout's values shares its list, as the layout tool does.
    LevelDefinition copy;
    copy.SaveValues(layout);
    // Compares the pointers, not the contents: both layouts hold the same list, so a change made
    // through one shows in the other.
    EXPECT_EQ(copy.CommonObjects.get(), layout.CommonObjects.get());
}

TEST(SpawnerPlatform, SpawnsACopyOfItsTemplateWhereAskedAndUnturned) {
    eng::testing::World world;
    game::spawner::Platform& platform = *world.CreateObject("Spawner")->AddComponent<game::spawner::Platform>();
    EXPECT_EQ(platform.Spawn({1, 2, 3}), nullptr) << "no template, nothing placed";

    // The template is a callable that makes a new piece on each call. It turns the piece by 90
    // degrees so that the test can see Spawn() clear the rotation.
    platform.platformTemplate = [&world] {
        eng::GameObject* piece = world.CreateObject("Piece");
        piece->transform()->SetEulerAngles({0, 90, 0});
        return piece;
    };
    eng::GameObject* piece = platform.Spawn({4, 0, 20});
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->transform()->position(), (eng::Vector3{4, 0, 20}));
    EXPECT_EQ(piece->transform()->rotation(), eng::Quaternion::Identity());
}

}  // namespace
