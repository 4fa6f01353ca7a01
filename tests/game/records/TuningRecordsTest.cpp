/*
 * Checks that tuning records are taken whole or not at all. The shipped records are read by
 * loading the game scene, and sample fields are compared with known values. Damaged records are
 * written to a temporary root and loaded into a fresh GameConfiguration component, which must keep
 * its built-in values and log an error naming the file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "eng/testing/TestWorld.h"
#include "game/records/GameConfiguration.h"
#include "game/records/GameResources.h"
#include "kit/TemplateRegistry.h"
#include "support/GameWorld.h"

namespace gametest {
namespace {

TEST(TuningRecords, TheShippedRecordsLoadWithEveryField) {
    support::GameWorld world;
    world.LoadSceneNow(support::kGameScene);
    // The prefix "Asset Game" matches complaints about both GameConfiguration and GameResources,
    // so neither may have logged one.
    for (const auto& entry : world.Log().Entries())
        EXPECT_EQ(entry.message.find("Asset Game"), std::string::npos) << entry.message;

    const game::GameConfiguration& config = *game::GameConfiguration::Instance();
    EXPECT_EQ(config.normalSpeed, 500.0f);
    EXPECT_EQ(config.forwardFlySpeed, 700.0f);
    EXPECT_EQ(config.numberOfArmorPieces, 6);
    EXPECT_EQ(config.shakeProfile.shakeAmplitude, 1.2f);
    EXPECT_EQ(config.safetyPlatforms, "(13)(14)(15)");
    EXPECT_TRUE(config.equipBothLimbs);
    EXPECT_EQ(config.wallColorGradient.keys.size(), 3u);
    EXPECT_FLOAT_EQ(config.bossEjectArrowColorMultiplier.Evaluate(0.25f), 1.25f);

    const game::GameResources& resources = *game::GameResources::Instance();
    EXPECT_EQ(resources.soundOnImage, "icon_sound_on");
    EXPECT_EQ(resources.MplayerMaterialForBodyPart, "mat_bodypart_male");
    // The pools register the flying gem icon; templates nobody has registered yet stay empty but named.
    EXPECT_TRUE(resources.crystalUI);
    EXPECT_FALSE(resources.confettiVFX);
    EXPECT_EQ(resources.templateNames.at("confettiVFX"), "ConfettiVFX");
}

TEST(TuningRecords, ABrokenFieldIsLoggedWithItsFileAndTheBuiltInTuningIsKeptWhole) {
    eng::testing::TempDir data;
    std::filesystem::create_directories(data.path() / "GameConfiguration");
    // Mixes sound fields, jumpForce and maxHp, with broken ones, so that taking over part of the
    // record would show.
    std::ofstream(data.path() / "GameConfiguration" / "Broken.json") << R"({
        "normalSpeed": "fast",
        "jumpForce": 9,
        "shakeProfile": {"shakeAmplitude": 2, "shakeDuration": "long"},
        "wallColorGradient": [{"time": 0}],
        "maxHp": 80
    })";
    eng::testing::World world;
    world.Assets().SetRoot(data.path());
    auto* config = world.CreateObject("GameConfiguration")->AddComponent<game::GameConfiguration>();
    config->LoadDesignerValues("GameConfiguration/Broken");

    // Half a record is none: the fields that read are not taken either.
    EXPECT_EQ(config->normalSpeed, 500.0f);
    // The file's 9 is a valid number, yet the built-in 100 stays because other fields failed.
    EXPECT_EQ(config->jumpForce, 100.0f);
    EXPECT_EQ(config->maxHp, 12.0f);
    EXPECT_EQ(config->shakeProfile.shakeAmplitude, 1.2f);
    // All faults of one file are gathered into a single log entry.
    ASSERT_EQ(world.Log().Entries().size(), 1u);
    const std::string_view error = world.Log().Entries()[0].message;
    // rfind() with position 0 tests whether the message starts with this text.
    EXPECT_EQ(error.rfind("Asset GameConfiguration/Broken.json: ", 0), 0u) << error;
    // A fault inside a nested record names both levels: shakeProfile and the shakeDuration within
    // it.
    for (const char* field :
         {"'normalSpeed'", "'shakeProfile'", "'shakeDuration'", "'wallColorGradient'", "the built-in tuning is used"})
        EXPECT_NE(error.find(field), std::string::npos) << field << " in " << error;

    // A missing record is reported and leaves the built-in values.
    config->LoadDesignerValues("GameConfiguration/Missing");
    EXPECT_EQ(config->jumpForce, 100.0f);
    // A missing file has its own message, apart from the one for a broken file.
    EXPECT_EQ(world.CountLogs(eng::LogLevel::Error, "Asset GameConfiguration/Missing.json is missing"), 1);
}

TEST(TuningRecords, EveryDamagedFormOfTheTuningFallsBackToTheBuiltInValuesWholeAndIsLogged) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The rows fail at different stages. Some are not valid JSON, some have the wrong shape or
    // type, and the last three hold numbers out of range. 1e308 fits a double but not a float,
    // whose limit is about 3.4e38, while 1e30 does fit a float and so must be caught by the
    // field's own bound.
    const Case cases[] = {
        {"truncated", R"({"sidewaysSpeed": 40000, "normalSpeed": 5)"},
        {"empty", ""},
        {"wrong types", R"({"normalSpeed": "500", "forwardSpeed": true, "maxHp": null})"},
        {"an array", R"([{"normalSpeed": 500}])"},
        {"too deep", std::string(200, '[') + std::string(200, ']')},
        {"negative", R"({"normalSpeed": -500, "jumpForce": 100})"},
        {"1e308", R"({"normalSpeed": 1e308, "sidewaysSpeed": 40000})"},
        {"past the bound", R"({"sidewaysSpeed": 1e30})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::testing::TempDir data;
        std::filesystem::create_directories(data.path() / "GameConfiguration");
        std::ofstream(data.path() / "GameConfiguration" / "Damaged.json") << c.text;
        // Declared after the folder, so the world is destroyed first and never outlives the data
        // it points to.
        eng::testing::World world;
        world.Assets().SetRoot(data.path());
        auto* config = world.CreateObject("GameConfiguration")->AddComponent<game::GameConfiguration>();
        config->LoadDesignerValues("GameConfiguration/Damaged");
        EXPECT_EQ(config->normalSpeed, 500.0f);
        // Several rows carry this same 40000, so for them the check cannot tell a kept value from
        // a loaded one; the log count below covers that.
        EXPECT_EQ(config->sidewaysSpeed, 40000.0f);
        EXPECT_EQ(config->forwardFlySpeed, 700.0f);
        EXPECT_EQ(config->roadXLim, 3.2f);
        // An entry counts only if it is an error, names the file and mentions the built-in tuning.
        // Exactly one must do so: silence fails, and so does reporting the fallback twice.
        int told = 0;
        for (const auto& entry : world.Log().Entries())
            told += entry.level == eng::LogLevel::Error &&
                    entry.message.find("Asset GameConfiguration/Damaged.json") != std::string::npos &&
                    entry.message.find("built-in tuning") != std::string::npos;
        EXPECT_EQ(told, 1);
    }
}

}  // namespace
}  // namespace gametest
