/*
 * Follows remote variables from their compiled-in defaults to the values the game reads. The first
 * tests compare the PEXO catalogue with a key table and check that fetched values win over
 * defaults. The snapshot tests then set values in the shared database, call ABManager's Init() and
 * read its getters, which keep their answers until the next Init(). The last group feeds numeric
 * keys values outside their range or of another kind and expects one warning while the previous
 * value stays. A test that sets values builds its world first, then writes, then reads or calls
 * Init().
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "eng/json/Json.h"
#include "eng/testing/TestWorld.h"
#include "eng/ui/Localization.h"
#include "game/gameplay/RunnerSpeeds.h"
#include "game/services/ABManager.h"
#include "game/services/PEXO.h"
#include "sdk/variables/Config.h"
#include "sdk/variables/PexoDatabase.h"

namespace gametest {
namespace {

using game::PEXO;
using game::PexoType;
using Value = PEXO::Value;

// Hands out a reference to the database the PEXO properties read from, so a value set through it
// stands for a fetched one.
Orbane::PexoDatabase& Remote() { return Orbane::Config::PexoDatabase(); }

// The expected compiled-in default of a key; none stands for a JSON object text, checked on its own below.
using Expected = std::optional<Value>;
// These helpers fix the variant alternative by their parameter type. Variants holding different
// alternatives compare unequal, so Whole(1) does not match a default stored as the double 1.0.
Expected Flag(bool v) { return Value(v); }
Expected Whole(int32_t v) { return Value(v); }
Expected Real(double v) { return Value(v); }
// Wrapped in std::string so that the comparison goes by content and not by pointer.
Expected Text(const char* v) { return Value(std::string(v)); }
// An empty optional makes the catalogue test parse the default as JSON instead of comparing it
// with a value.
Expected Json() { return std::nullopt; }

// One expected catalogue entry. Adding, removing or changing a key in PEXO needs the same change
// in the table below, or the catalogue test fails.
struct KeyRow {
    const char* key;
    PexoType type;
    Expected value;
    // The key in CamelCase. A letter that follows a digit is a capital too, so
    // FULL_ARMOR_RV_3D_TRIGGERED becomes FullArmorRv3DTriggered.
    const char* property;
};

// clang-format off
const KeyRow kKeyTable[] = {
    {"AFK_IS_TIMER", PexoType::Int, Whole(5), "AfkIsTimer"},
    {"AFK_TIMER", PexoType::Int, Whole(5), "AfkTimer"},
    {"AFK_TIMER_ENABLED", PexoType::Bool, Flag(true), "AfkTimerEnabled"},
    {"ALLOW_CHRISTMAS_EVENTS", PexoType::Bool, Flag(true), "AllowChristmasEvents"},
    {"ALTERNATIVE_VISUAL_FEEDBACKS_COLLECTABLES", PexoType::Bool, Flag(false), "AlternativeVisualFeedbacksCollectables"},
    {"APPHARBR_SDK", PexoType::String, Json(), "AppharbrSdk"},
    {"ARROW_INDICATOR_FOR_LEVEL", PexoType::Int, Whole(2), "ArrowIndicatorForLevel"},
    {"AUTOMATIC_RUNNING", PexoType::Bool, Flag(true), "AutomaticRunning"},
    {"BANNER_AT_THE_TOP", PexoType::Bool, Flag(false), "BannerAtTheTop"},
    {"BONUS_LEVEL_AFTER_EVERY_BOSS_LEVEL", PexoType::Bool, Flag(false), "BonusLevelAfterEveryBossLevel"},
    {"BONUS_LEVEL_EVERY_X_LEVELS", PexoType::Int, Whole(4), "BonusLevelEveryXLevels"},
    {"BONUS_LEVEL_TYPE", PexoType::Int, Whole(2), "BonusLevelType"},
    {"BONUS_LEVEL_ZORVAK", PexoType::Bool, Flag(false), "BonusLevelZorvak"},
    {"BOOSTER_START", PexoType::Bool, Flag(false), "BoosterStart"},
    {"BOSS_MID_LEVEL", PexoType::Bool, Flag(false), "BossMidLevel"},
    {"BOSS_STARTING_LEVEL", PexoType::Int, Whole(1), "BossStartingLevel"},
    {"CAMERA_ANGLE", PexoType::Int, Whole(0), "CameraAngle"},
    {"CHANGE_MISSIONS_PANEL_VISUALS_PER_TIER", PexoType::Bool, Flag(true), "ChangeMissionsPanelVisualsPerTier"},
    {"CHARACTER_SPEED_MULTIPLIER", PexoType::Double, Real(1.0), "CharacterSpeedMultiplier"},
    {"CHECK_CONNECTION_INTERVAL", PexoType::Int, Whole(30), "CheckConnectionInterval"},
    {"CHECK_CONNECTION_POPUP", PexoType::Bool, Flag(false), "CheckConnectionPopup"},
    {"CHEST_BEST_PRIZES_GEMS", PexoType::Bool, Flag(false), "ChestBestPrizesGems"},
    {"CHRISTMAS_LEVEL_SELECTION", PexoType::Int, Whole(1), "ChristmasLevelSelection"},
    {"CHRISTMAS_MISSION", PexoType::Bool, Flag(false), "ChristmasMission"},
    {"CHRISTMAS_MISSION_MAX_PRESENTS_BY_LEVEL", PexoType::Int, Whole(3), "ChristmasMissionMaxPresentsByLevel"},
    {"CHRISTMAS_MISSION_REWARD", PexoType::Int, Whole(150), "ChristmasMissionReward"},
    {"CHRISTMAS_SPECIAL_LEVEL_PANEL", PexoType::Bool, Flag(false), "ChristmasSpecialLevelPanel"},
    {"CHRISTMAS_UI", PexoType::Bool, Flag(false), "ChristmasUi"},
    {"CITY_BUILDER", PexoType::Bool, Flag(false), "CityBuilder"},
    {"CITY_BUILDER_INTERSTITIAL_BEFORE_REWARDS", PexoType::Bool, Flag(false), "CityBuilderInterstitialBeforeRewards"},
    {"CITY_BUILDER_INTERSTITIAL_ONLY_IN_CITY", PexoType::Bool, Flag(false), "CityBuilderInterstitialOnlyInCity"},
    {"COLLECTABLE_SIZE_MULTIPLIER", PexoType::Double, Real(1.0), "CollectableSizeMultiplier"},
    {"CUSTOM_CHARACTER_ENVIRONMENTS", PexoType::Bool, Flag(false), "CustomCharacterEnvironments"},
    {"CUSTOM_LEVELS", PexoType::Int, Whole(5), "CustomLevels"},
    {"DAILY_REWARDS_AUTOCLAIM", PexoType::Bool, Flag(true), "DailyRewardsAutoclaim"},
    {"DAILY_REWARDS_ENABLED", PexoType::Bool, Flag(true), "DailyRewardsEnabled"},
    {"DAILY_REWARDS_INDEX", PexoType::Int, Whole(1), "DailyRewardsIndex"},
    {"DAILY_REWARDS_RV_PROPOSAL", PexoType::Bool, Flag(false), "DailyRewardsRvProposal"},
    {"DEFAULT_CHARACTER", PexoType::Int, Whole(4), "DefaultCharacter"},
    {"DEFAULT_MENU_REWORK", PexoType::Bool, Flag(false), "DefaultMenuRework"},
    {"DISPLAY_UPGRADE_PROGRESSIVELY", PexoType::Bool, Flag(false), "DisplayUpgradeProgressively"},
    {"DISPLAY_WATCH_AD_MISSION", PexoType::Bool, Flag(false), "DisplayWatchAdMission"},
    {"DIVIDE_LEVEL_UP_PRICE_BY_TWO", PexoType::Bool, Flag(false), "DivideLevelUpPriceByTwo"},
    {"ENABLE_GDPR", PexoType::Bool, Flag(true), "EnableGdpr"},
    {"ENABLE_IDFA", PexoType::Bool, Flag(true), "EnableIdfa"},
    {"ENEMY_IN_LEVEL_VISIBLE", PexoType::Bool, Flag(true), "EnemyInLevelVisible"},
    {"ENVIRONMENT_OPTION", PexoType::Int, Whole(2), "EnvironmentOption"},
    {"EOL_SPEED", PexoType::Double, Real(830.0), "EolSpeed"},
    {"EQUIPMENTSHOP_V3", PexoType::Bool, Flag(false), "EquipmentshopV3"},
    {"FAIL_INTERSTITIAL_BASED_ON_TIMER", PexoType::Bool, Flag(false), "FailInterstitialBasedOnTimer"},
    {"FAKE_STATS_INDEX", PexoType::Int, Whole(0), "FakeStatsIndex"},
    {"FIRST_ITEM_CUSTOM_ID", PexoType::Int, Whole(4), "FirstItemCustomId"},
    {"FIRST_ITEM_FREE", PexoType::Bool, Flag(false), "FirstItemFree"},
    {"FORCEINTERNET_CHECK_MODE", PexoType::String, Text("level"), "ForceinternetCheckMode"},
    {"FORCEINTERNET_CHECK_TIMER", PexoType::Int, Whole(30), "ForceinternetCheckTimer"},
    {"FORCEINTERNET_ENABLED", PexoType::Bool, Flag(true), "ForceinternetEnabled"},
    {"FORCEINTERNET_FORCE_STABLE_CONNECTION", PexoType::Bool, Flag(true), "ForceinternetForceStableConnection"},
    {"FORCEINTERNET_LEVEL_INTERVAL", PexoType::Int, Whole(-1), "ForceinternetLevelInterval"},
    {"FORCEINTERNET_SHOW_AT_LAUNCH", PexoType::Bool, Flag(true), "ForceinternetShowAtLaunch"},
    {"FORCEINTERNET_START_AT_LEVEL", PexoType::Int, Whole(2), "ForceinternetStartAtLevel"},
    {"FORCEINTERNET_STOP_GAMEPLAY", PexoType::Bool, Flag(false), "ForceinternetStopGameplay"},
    {"FREE_QUILLON", PexoType::Bool, Flag(true), "FreeQuillon"},
    {"FULL_ARMOR_RV_3D_TRIGGERED", PexoType::Bool, Flag(true), "FullArmorRv3DTriggered"},
    {"FULL_ARMOR_STARTING_LEVEL", PexoType::Int, Whole(3), "FullArmorStartingLevel"},
    {"HEADQUARTERS_ENABLED", PexoType::Bool, Flag(false), "HeadquartersEnabled"},
    {"HERO_GALLERY_DISPLAY_TYPE", PexoType::Int, Whole(1), "HeroGalleryDisplayType"},
    {"HERO_PRICES_MULTIPLIER", PexoType::Double, Real(1.5), "HeroPricesMultiplier"},
    {"HERO_REVIVE", PexoType::Bool, Flag(true), "HeroRevive"},
    {"HERO_ROTATION", PexoType::Bool, Flag(false), "HeroRotation"},
    {"HIGH_VALUE_ADS_IS", PexoType::Bool, Flag(false), "HighValueAdsIs"},
    {"HIGH_VALUE_ADS_RV", PexoType::Bool, Flag(false), "HighValueAdsRv"},
    {"IDLE_BOX", PexoType::Bool, Flag(false), "IdleBox"},
    {"INCREASE_SPEED_WHEN_COLLECTING", PexoType::Bool, Flag(false), "IncreaseSpeedWhenCollecting"},
    {"IS_AFTER_FIRST_LEVEL", PexoType::Bool, Flag(false), "IsAfterFirstLevel"},
    {"IS_BEFORE_END_FIGHT", PexoType::Bool, Flag(false), "IsBeforeEndFight"},
    {"IS_BEFORE_MID_LEVEL_BOSS", PexoType::Bool, Flag(false), "IsBeforeMidLevelBoss"},
    {"IS_PLACEMENT_AFTER_REWARDS", PexoType::Bool, Flag(true), "IsPlacementAfterRewards"},
    {"IS_PRESSURE", PexoType::Double, Real(30.0), "IsPressure"},
    {"ITEM_COLLECTABLE_FOR_RV_DURING_LEVEL", PexoType::Bool, Flag(false), "ItemCollectableForRvDuringLevel"},
    {"LEVELS_WITH_BARRIERS", PexoType::Bool, Flag(false), "LevelsWithBarriers"},
    {"LEVELS_WITH_GLASS_INDICES", PexoType::String, Text(" "), "LevelsWithGlassIndices"},
    {"LEVELS_WITH_ICE_INDICES", PexoType::String, Text(" "), "LevelsWithIceIndices"},
    {"LEVEL_TOPOGRAPHY_ORDER", PexoType::Int, Whole(1), "LevelTopographyOrder"},
    {"LOCALIZATION_ENABLED", PexoType::Bool, Flag(false), "LocalizationEnabled"},
    {"MA_OFFERS", PexoType::String, Text("[]"), "MaOffers"},
    {"MINIMALISTIC_BG", PexoType::Bool, Flag(false), "MinimalisticBg"},
    {"MISSIONS_ENABLED", PexoType::Bool, Flag(true), "MissionsEnabled"},
    {"MISSIONS_WITH_TIERS", PexoType::Bool, Flag(false), "MissionsWithTiers"},
    {"MISSION_DIFFICULTY_SET_TO_EASY", PexoType::Bool, Flag(true), "MissionDifficultySetToEasy"},
    {"MISSION_SKIP_BUTTON_RV", PexoType::Bool, Flag(true), "MissionSkipButtonRv"},
    {"MISSION_TIMER_VALUE_IN_SEC", PexoType::Int, Whole(1800), "MissionTimerValueInSec"},
    {"MISSION_WITH_TIMERS", PexoType::Bool, Flag(true), "MissionWithTimers"},
    {"MORE_OBVIOUS_GAMEPLAY", PexoType::Bool, Flag(true), "MoreObviousGameplay"},
    {"NEW_FULL_HERO_START_RV", PexoType::Bool, Flag(true), "NewFullHeroStartRv"},
    {"NEW_FULL_HERO_START_RV_POSITION_INDEX", PexoType::Int, Whole(0), "NewFullHeroStartRvPositionIndex"},
    {"NEW_MUSIC", PexoType::Bool, Flag(false), "NewMusic"},
    {"NEW_SFX", PexoType::Bool, Flag(true), "NewSfx"},
    {"NOT_PLAYABLE_IF_NO_INTERNET", PexoType::Bool, Flag(false), "NotPlayableIfNoInternet"},
    {"NO_ADS_24H_CONTROL", PexoType::Bool, Flag(false), "NoAds24HControl"},
    {"NO_EOL_MECHANIC_FOR_FIRST_LEVEL", PexoType::Bool, Flag(true), "NoEolMechanicForFirstLevel"},
    {"NUMBER_OF_CHRISTMAS_PRESENTS_TO_COLLECT", PexoType::Int, Whole(20), "NumberOfChristmasPresentsToCollect"},
    {"OBSTACLE_ORDER", PexoType::Int, Whole(1), "ObstacleOrder"},
    {"OFFLINE_PLAY_POPUP", PexoType::Int, Whole(0), "OfflinePlayPopup"},
    {"ONLY_MULTIPLIER_MINIGAME", PexoType::Bool, Flag(true), "OnlyMultiplierMinigame"},
    {"PARTS_PER_PROGRESSION", PexoType::Double, Real(0.0), "PartsPerProgression"},
    {"PLAY_BONUS_LEVEL_WITH_VIDEO", PexoType::Bool, Flag(true), "PlayBonusLevelWithVideo"},
    {"POWER_BY_CHARACTER", PexoType::Bool, Flag(false), "PowerByCharacter"},
    {"PUNCHING_MACHINE_INSTEAD_OF_BOSS", PexoType::Bool, Flag(false), "PunchingMachineInsteadOfBoss"},
    {"RANDOM_HERO_PRICE_INCREASE", PexoType::Double, Real(0.0), "RandomHeroPriceIncrease"},
    {"RANDOM_HERO_PRICE_MULTIPLIER", PexoType::Double, Real(1.0), "RandomHeroPriceMultiplier"},
    {"RANDOM_ITEM_PRICE_INCREASE", PexoType::Double, Real(0.0), "RandomItemPriceIncrease"},
    {"REMOVE_CHARACTER_UI", PexoType::Bool, Flag(true), "RemoveCharacterUi"},
    {"REQUIRE_CONNECTION_TO_PLAY", PexoType::Bool, Flag(true), "RequireConnectionToPlay"},
    {"REVIVE_SKIP_LEVEL", PexoType::Int, Whole(0), "ReviveSkipLevel"},
    {"RGE_REWARDS_SCREENS", PexoType::Bool, Flag(false), "RgeRewardsScreens"},
    {"RIGHT_PARTS_RATIO", PexoType::Double, Real(0.0), "RightPartsRatio"},
    {"RV_GEMS_REWARD_VALUE", PexoType::Int, Whole(250), "RvGemsRewardValue"},
    {"RV_REWARD_MULTIPLIER", PexoType::Double, Real(1.0), "RvRewardMultiplier"},
    {"SAFE_IP", PexoType::Bool, Flag(false), "SafeIp"},
    {"SENSITIVITY_LEVEL", PexoType::Double, Real(1.1), "SensitivityLevel"},
    {"SHORTER_LEVELS", PexoType::Bool, Flag(false), "ShorterLevels"},
    {"SHOW_BONUS_LEVEL", PexoType::Bool, Flag(false), "ShowBonusLevel"},
    {"SHOW_ITEM_SHOP", PexoType::Bool, Flag(true), "ShowItemShop"},
    {"SMOKE_INDICATOR_COLOR", PexoType::Int, Whole(2), "SmokeIndicatorColor"},
    {"SOUNDS_ENABLED", PexoType::Int, Whole(1), "SoundsEnabled"},
    {"STOP_LIMPING_AFTER_ONE_GOOD_ITEM", PexoType::Bool, Flag(false), "StopLimpingAfterOneGoodItem"},
    {"UNLOAD_RESOURCES_AT_LEVEL_END", PexoType::Bool, Flag(true), "UnloadResourcesAtLevelEnd"},
    {"UNLOCKING_TIME_FOR_CHARACTER", PexoType::Int, Whole(1), "UnlockingTimeForCharacter"},
    {"UPGRADES_PRICE_MULTIPLIER", PexoType::Double, Real(1.0), "UpgradesPriceMultiplier"},
    {"USE_IMPROVED_BOSS_WALL_SEQUENCE", PexoType::Bool, Flag(true), "UseImprovedBossWallSequence"},
    {"WATERFALL_BANNER", PexoType::String, Json(), "WaterfallBanner"},
    {"WATERFALL_INTERSTITIAL", PexoType::String, Json(), "WaterfallInterstitial"},
    {"WATERFALL_REWARDED", PexoType::String, Json(), "WaterfallRewarded"},
    {"WORD_HUNT_GET_BEST_REWARD_ON_FIRST_WORD_COMPLETED", PexoType::Bool, Flag(false), "WordHuntGetBestRewardOnFirstWordCompleted"},
    {"WORD_HUNT_IS_ACTIVE", PexoType::Bool, Flag(false), "WordHuntIsActive"},
    {"WORD_HUNT_LEVELS_INTERVAL", PexoType::Int, Whole(1), "WordHuntLevelsInterval"},
    {"WORD_HUNT_RV_ENABLED_TO_CLAIM_ADDITIONAL_REWARD", PexoType::Bool, Flag(false), "WordHuntRvEnabledToClaimAdditionalReward"},
    {"WORD_HUNT_RV_ENABLED_TO_CLAIM_REWARD", PexoType::Bool, Flag(true), "WordHuntRvEnabledToClaimReward"},
    {"WORD_HUNT_START_AT_LEVEL", PexoType::Int, Whole(2), "WordHuntStartAtLevel"},
};
// clang-format on

const PEXO::Entry* Find(const char* key) {
    // The key must match exactly, including case and without a type prefix, unlike the looser
    // spellings that fetched values may arrive under. The pointer returned leads into the
    // catalogue, so callers do not own it.
    for (const PEXO::Entry& e : PEXO::Catalogue())
        if (std::string(e.key) == key) return &e;
    // Reached when no entry has the key. The catalogue test asserts against this before it looks
    // at the entry.
    return nullptr;
}

TEST(RemoteCatalogue, HoldsExactlyTheKeysTypesDefaultsAndPropertiesOfTheKeyTable) {
    // Equal counts together with a match for each row rule out a catalogue key that the table
    // lacks, as long as no key is listed twice.
    ASSERT_EQ(PEXO::Catalogue().size(), std::size(kKeyTable));
    for (const KeyRow& row : kKeyTable) {
        // Adds the key to any failure message from this round, as the checks below do not name it
        // themselves.
        SCOPED_TRACE(row.key);
        const PEXO::Entry* entry = Find(row.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->type, row.type);
        EXPECT_STREQ(entry->property, row.property);
        // Rows made with Json() hold no value and take the other branch, which asks just for text
        // that parses to a JSON object.
        if (row.value) {
            EXPECT_EQ(entry->defaultValue, *row.value);
        } else {
            // Has to be an assertion that ends the test, because std::get throws when the variant
            // holds another alternative.
            ASSERT_TRUE(std::holds_alternative<std::string>(entry->defaultValue));
            auto json = eng::ParseJson(std::get<std::string>(entry->defaultValue));
            ASSERT_TRUE(json && json->is_object());
        }
    }
}

TEST(RemoteCatalogue, EachPropertyRegistersItsDefaultInTheCollectionOfItsType) {
    eng::testing::World world;
    for (const PEXO::Entry& entry : PEXO::Catalogue()) {
        SCOPED_TRACE(entry.key);
        // The property is read before the four lookups, so a default that is registered on first
        // use is in place by then. Nothing has been fetched in this world, so the read must give
        // the default.
        EXPECT_EQ(entry.read(), entry.defaultValue);
        const bool inBooleans = Remote().Booleans.TryGet(entry.key) != nullptr;
        const bool inInts = Remote().Ints.TryGet(entry.key) != nullptr;
        const bool inDoubles = Remote().Doubles.TryGet(entry.key) != nullptr;
        const bool inStrings = Remote().Strings.TryGet(entry.key) != nullptr;
        // Each lookup is compared with the entry's type and not just checked for success. A key
        // therefore has to be in its own collection and absent from the other three.
        EXPECT_EQ(inBooleans, entry.type == PexoType::Bool);
        EXPECT_EQ(inInts, entry.type == PexoType::Int);
        EXPECT_EQ(inDoubles, entry.type == PexoType::Double);
        EXPECT_EQ(inStrings, entry.type == PexoType::String);
    }
}

struct FetchedCase {
    const char* name;
    // A function and not a ready value, because it writes to the database and must run inside the
    // test, after the world is built.
    void (*fetch)();
    // The catalogue spelling of the key, whatever spelling the fetch used.
    const char* key;
    Value expected;
};

// Fetched values arrive under any case and with the legacy type prefix.
const FetchedCase kFetched[] = {
    {"IntWithPrefix", [] { Remote().Ints.AddOrSet("i_custom_levels", 2); }, "CUSTOM_LEVELS", Value(int32_t{2})},
    {"BoolInLowerCase", [] { Remote().Booleans.AddOrSet("new_sfx", false); }, "NEW_SFX", Value(false)},
    {"DoubleWithPrefix", [] { Remote().Doubles.AddOrSet("F_IS_PRESSURE", 12.5); }, "IS_PRESSURE", Value(12.5)},
    {"String", [] { Remote().Strings.AddOrSet("s_ForceInternet_Check_Mode", "timer"); }, "FORCEINTERNET_CHECK_MODE",
     Value(std::string("timer"))},
};

// A plain parameterised fixture is enough, since these cases need a world but no game scene.
class RemoteFetched : public ::testing::TestWithParam<FetchedCase> {};

TEST_P(RemoteFetched, AFetchedValueWinsOverTheDefault) {
    eng::testing::World world;
    GetParam().fetch();
    // The lookup uses the catalogue key although the value came in under another spelling. For
    // example, i_custom_levels set to 2 must be read from CUSTOM_LEVELS as the int 2 in place of
    // the default 5.
    EXPECT_EQ(Find(GetParam().key)->read(), GetParam().expected);
}

// Row names end up in the test names, so they must be unique within the table and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, RemoteFetched, ::testing::ValuesIn(kFetched),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(RemoteCatalogue, JsonDefaultsHaveTheShapeTheAdLayerReads) {
    eng::testing::World world;
    auto harbr = eng::ParseJson(PEXO::AppharbrSdk().Value());
    // A failed parse ends the test here, before the result is dereferenced below.
    ASSERT_TRUE(harbr);
    for (const char* flag : {"Enabled", "IsDebug", "MonitorRewardedAds", "MonitorInterstitialAds", "MonitorBannerAds"})
        EXPECT_EQ((*harbr)[flag], false) << flag;
    EXPECT_EQ((*harbr)["AndroidApiKey"], "");
    EXPECT_EQ((*harbr)["IosApiKey"], "");
    // Looks at the raw text because parsing would hide its layout. The default must keep its line
    // breaks and two-space indentation.
    EXPECT_NE(PEXO::AppharbrSdk().Value().find("\n  \"Enabled\": false,\n"), std::string::npos);

    struct Waterfall {
        std::string text;
        // The expected IsHighValue flag of each ad in order. Its length is also the expected
        // number of ads.
        std::vector<bool> highValue;
        // Says whether DefaultBannerStyle must be present as the first key.
        bool bannerStyle;
    };
    const Waterfall waterfalls[] = {{PEXO::WaterfallBanner(), {false}, true},
                                    {PEXO::WaterfallInterstitial(), {true, false}, false},
                                    {PEXO::WaterfallRewarded(), {true, false}, false}};
    std::set<std::string> units;
    for (const Waterfall& w : waterfalls) {
        auto json = eng::ParseJson(w.text);
        ASSERT_TRUE(json);
        EXPECT_EQ((*json)["MaxWaterfallAttempts"], 3);
        EXPECT_EQ((*json)["ExtraLoadAttempts"], 2);
        EXPECT_EQ((*json)["ExtraLoadDelay"]["InitialValue"], 500);
        EXPECT_EQ((*json)["ExtraLoadDelay"]["GrowthRate"], 0.5);
        // Tests the first key of the object, so for the banner the parser has to keep the order of
        // the text. An object sorted by key would begin with Ads. For the other two the first key
        // must be something else.
        EXPECT_EQ(json->begin().key() == "DefaultBannerStyle", w.bannerStyle);
        if (w.bannerStyle) {
            EXPECT_EQ((*json)["DefaultBannerStyle"]["Position"], "Bottom");
            EXPECT_EQ((*json)["DefaultBannerStyle"]["BackgroundColor"], "#00000000");
        }
        const auto& ads = (*json)["Ads"];
        // Ends the test on a mismatch, since the loop indexes both lists with the same counter.
        ASSERT_EQ(ads.size(), w.highValue.size());
        for (size_t i = 0; i < ads.size(); ++i) {
            EXPECT_EQ(ads[i]["IsHighValue"], w.highValue[i]);
            const std::string unit = ads[i]["AdUnitId"];
            EXPECT_EQ(unit.size(), 16u);
            // The search finds nothing when the id consists of lowercase hex digits alone, so a
            // capital letter fails here as well.
            EXPECT_EQ(unit.find_first_not_of("0123456789abcdef"), std::string::npos) << unit;
            units.insert(unit);
        }
    }
    // The waterfalls hold 1 + 2 + 2 = 5 ads. A set drops repeats, so five entries mean that no
    // unit id is used twice, within a waterfall or across them.
    EXPECT_EQ(units.size(), 5u);
}

// ---------------------------------------------------------------- the snapshot

struct Snapshot {
    // Takes settings so that a test can choose the clock before the world exists. The constructor
    // does not call Init(); tests do that themselves once their remote values are set.
    explicit Snapshot(eng::WorldSettings settings = eng::testing::TestSettings()) : world(std::move(settings)) {
        ab = world.CreateObject("ABManager")->AddComponent<game::ABManager>();
        speeds = world.CreateObject("RunnerSpeeds")->AddComponent<game::RunnerSpeeds>();
    }
    // The two pointers below lead to components on objects of this world, so they must not be used
    // after the Snapshot is gone.
    eng::testing::World world;
    game::ABManager* ab;
    game::RunnerSpeeds* speeds;
};

struct Day {
    // The hour matters because the season ends at midnight: 23:00 on 8 January is still inside it
    // and 00:00 on 9 January is not.
    int year, month, day, hour;
};

struct RuleCase {
    const char* name;
    // Runs after the Snapshot is built and before Init(), so the values are in the database when
    // the snapshot is taken.
    void (*fetch)();
    // Becomes the starting time of the world's clock.
    Day today;
    bool afterFirstLevel;
    bool placementAfterRewards;
    // One expected value serves all three Christmas switches, because the date and
    // ALLOW_CHRISTMAS_EVENTS act on them together.
    bool seasonalSwitches;
};

// All three keys default to false. Without this, a row that expects them off could not tell the
// season rule from a plain default.
void SeasonOn() {
    Remote().Booleans.AddOrSet("CHRISTMAS_UI", true);
    Remote().Booleans.AddOrSet("CHRISTMAS_SPECIAL_LEVEL_PANEL", true);
    Remote().Booleans.AddOrSet("CHRISTMAS_MISSION", true);
}

// A June date for the rows that leave the Christmas keys at their default of false.
constexpr Day kNow{2026, 6, 15, 12};
// The last evening of the season.
constexpr Day kSeason{2023, 1, 8, 23};

const RuleCase kRules[] = {
    {.name = "Defaults",
     .fetch = [] {},
     .today = kNow,
     .afterFirstLevel = false,
     .placementAfterRewards = true,
     .seasonalSwitches = false},
    {.name = "CustomLevelsTwoForcesTheFirstLevelInterstitial",
     .fetch = [] { Remote().Ints.AddOrSet("CUSTOM_LEVELS", 2); },
     .today = kNow,
     .afterFirstLevel = true,
     .placementAfterRewards = true,
     .seasonalSwitches = false},
    {.name = "CustomLevelsThreeForbidsIt",
     .fetch =
         [] {
             Remote().Ints.AddOrSet("CUSTOM_LEVELS", 3);
             // Set to true on purpose: the default is already false, so without this the row would
             // pass even if the value 3 had no effect.
             Remote().Booleans.AddOrSet("IS_AFTER_FIRST_LEVEL", true);
         },
     .today = kNow,
     .afterFirstLevel = false,
     .placementAfterRewards = true,
     .seasonalSwitches = false},
    {.name = "OtherCustomLevelsKeepTheKey",
     .fetch =
         [] {
             Remote().Ints.AddOrSet("CUSTOM_LEVELS", 4);
             // With CUSTOM_LEVELS at 4, neither the forcing value 2 nor the forbidding value 3
             // applies, and the fetched true must come through unchanged.
             Remote().Booleans.AddOrSet("IS_AFTER_FIRST_LEVEL", true);
         },
     .today = kNow,
     .afterFirstLevel = true,
     .placementAfterRewards = true,
     .seasonalSwitches = false},
    {.name = "ThePlacementKeyItselfIsOverruled",
     .fetch = [] { Remote().Booleans.AddOrSet("IS_PLACEMENT_AFTER_REWARDS", false); },
     .today = kNow,
     .afterFirstLevel = false,
     .placementAfterRewards = true,
     .seasonalSwitches = false},
    {.name = "InterstitialBeforeRewardsMovesThePlacement",
     .fetch = [] { Remote().Booleans.AddOrSet("CITY_BUILDER_INTERSTITIAL_BEFORE_REWARDS", true); },
     .today = kNow,
     .afterFirstLevel = false,
     .placementAfterRewards = false,
     .seasonalSwitches = false},
    {.name = "SeasonalSwitchesHoldInSeason",
     .fetch = SeasonOn,
     .today = kSeason,
     .afterFirstLevel = false,
     .placementAfterRewards = true,
     .seasonalSwitches = true},
    {.name = "SeasonalSwitchesOffAfterTheSeason",
     .fetch = SeasonOn,
     .today = Day{2023, 1, 9, 0},
     .afterFirstLevel = false,
     .placementAfterRewards = true,
     .seasonalSwitches = false},
    {.name = "SeasonalSwitchesOffWhenEventsAreNotAllowed",
     .fetch =
         [] {
             SeasonOn();
             // The switches are on and the date is in season, so this key alone is left to turn
             // them off.
             Remote().Booleans.AddOrSet("ALLOW_CHRISTMAS_EVENTS", false);
         },
     .today = kSeason,
     .afterFirstLevel = false,
     .placementAfterRewards = true,
     .seasonalSwitches = false},
};

class SnapshotRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SnapshotRules, DerivedSwitchesFollowTheirRules) {
    const RuleCase& c = GetParam();
    eng::WorldSettings settings = eng::testing::TestSettings();
    // The date goes into the settings before the world is built, so that the clock already shows
    // it when Init() runs.
    settings.clockStart = eng::DateTime::FromParts(c.today.year, c.today.month, c.today.day, c.today.hour);
    Snapshot s(settings);
    c.fetch();
    // Has to follow the fetch, because the getters below answer from what Init() took over.
    s.ab->Init();
    EXPECT_EQ(s.ab->ISAfterFirstLevel(), c.afterFirstLevel);
    EXPECT_EQ(s.ab->ISPlacementAfterRewards(), c.placementAfterRewards);
    EXPECT_EQ(s.ab->ChristmasUi(), c.seasonalSwitches);
    EXPECT_EQ(s.ab->ChristmasSPecialLevelPanel(), c.seasonalSwitches);
    EXPECT_EQ(s.ab->ChristmasMission(), c.seasonalSwitches);
    // The seasonal counts keep their values whatever the season.
    EXPECT_EQ(s.ab->NumberOfChristmasPresents(), 3);
    // The getters from here on give the same value in every row. The 1250 is not the EOL_SPEED
    // default of 830, so BetterEolSpeed() must not be taken for a plain reading of that key.
    EXPECT_EQ(s.ab->BetterEolSpeed(), 1250.0f);
    EXPECT_TRUE(s.ab->ShowItemShop());
    EXPECT_TRUE(s.ab->BetterBossEjectSequence());
}

INSTANTIATE_TEST_SUITE_P(Table, SnapshotRules, ::testing::ValuesIn(kRules),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Snapshot, SmokeColourComesFromItsTableAndOtherValuesKeepThePreviousOne) {
    Snapshot s;
    // Read before the first Init(), so this is the colour the component starts with. A check below
    // pins it to white.
    const eng::Color designerSet = s.ab->ParticleColor();
    struct Step {
        int32_t value;
        eng::Color expected;
    };
    const eng::Color blue{0.412f, 0.714f, 1.0f, 0.8f};
    const eng::Color yellow{1.0f, 0.831f, 0.0f, 0.8f};
    const eng::Color cyan{0.416f, 1.0f, 0.945f, 0.8f};
    // The order of the steps matters, because a value without a colour keeps the one from the step
    // before. After 2 gives blue and 0 gives yellow, both -1 and 4 must leave it yellow. Steps 3
    // and 1 then show that the known values still work afterwards.
    const Step steps[] = {{2, blue},   {0, yellow}, {-1, yellow},
                          {4, yellow}, {3, cyan},   {1, {0.514f, 1.0f, 0.416f, 0.8f}}};
    EXPECT_EQ(designerSet, eng::Color::White());
    for (const Step& step : steps) {
        Remote().Ints.AddOrSet("SMOKE_INDICATOR_COLOR", step.value);
        // The same manager is initialised again in every step, which is what lets an earlier
        // colour carry over.
        s.ab->Init();
        EXPECT_EQ(s.ab->ParticleColor(), step.expected) << step.value;
    }
}

TEST(Snapshot, RetiredAndConvertedPropertiesReadAsDocumented) {
    Snapshot s;
    Remote().Booleans.AddOrSet("REQUIRE_CONNECTION_TO_PLAY", true);
    Remote().Doubles.AddOrSet("RANDOM_ITEM_PRICE_INCREASE", 0.1);
    Remote().Doubles.AddOrSet("EOL_SPEED", 900.25);
    Remote().Ints.AddOrSet("FAKE_STATS_INDEX", 3);
    Remote().Ints.AddOrSet("DEFAULT_CHARACTER", 3);
    s.ab->Init();
    // The getter answers false although the key is true, while the field of nearly the same name
    // still holds the fetched value. Code that needs the remote setting cannot get it from the
    // getter.
    EXPECT_FALSE(s.ab->RequireConnectionToPlay());
    EXPECT_TRUE(s.ab->requireConnectionToPlay);
    // These checks fix the return types at compile time, and decltype does not call the getter.
    // The types do not simply follow the catalogue: the first two keys are doubles read as float,
    // and DEFAULT_CHARACTER is an int key read as int64_t.
    static_assert(std::is_same_v<decltype(s.ab->RandomItemPriceIncreaseValue()), float>);
    static_assert(std::is_same_v<decltype(s.ab->EolSpeed()), float>);
    static_assert(std::is_same_v<decltype(s.ab->FakeStatsIndex()), int32_t>);
    static_assert(std::is_same_v<decltype(s.ab->DefaultCharacter()), int64_t>);
    static_assert(std::is_same_v<decltype(s.ab->RVGemsRewardValue()), int32_t>);
    // Compared with 0.1f because 0.1 has no exact binary form, so the float would not equal the
    // double 0.1. The 900.25 on the next line is exact in both types.
    EXPECT_EQ(s.ab->RandomItemPriceIncreaseValue(), 0.1f);
    EXPECT_EQ(s.ab->EolSpeed(), 900.25f);
    EXPECT_EQ(s.ab->FakeStatsIndex(), 3);
    EXPECT_EQ(s.ab->DefaultCharacter(), 3);
}

TEST(Snapshot, AValueFetchedLaterCountsFromTheNextInitOnly) {
    Snapshot s;
    s.ab->Init();
    // Both new values differ from the defaults of 30 and true, so the checks before and after the
    // second Init() cannot be confused.
    Remote().Doubles.AddOrSet("IS_PRESSURE", 60.0);
    Remote().Booleans.AddOrSet("NEW_SFX", false);
    // Still the default although the database already holds 60, because the getter answers from
    // the last snapshot. Values therefore do not change in the middle of a level unless something
    // calls Init().
    EXPECT_EQ(s.ab->ISPressure(), 30.0);
    EXPECT_TRUE(s.ab->NewSfx());
    s.ab->Init();
    EXPECT_EQ(s.ab->ISPressure(), 60.0);
    EXPECT_FALSE(s.ab->NewSfx());
}

TEST(Snapshot, TheSpeedMultiplierScalesTheFourBaseSpeedsOncePerStart) {
    Snapshot s;
    s.speeds->normalSpeed = 10;
    // This speed and sidewaysSpeed are set as well, so the test can show that the multiplier
    // leaves them alone.
    s.speeds->forwardSpeed = 10;
    s.speeds->forwardLimpSpeed = 6;
    s.speeds->forwardCrawlSpeed = 3;
    s.speeds->forwardFlySpeed = 14;
    s.speeds->sidewaysSpeed = 12;
    Remote().Doubles.AddOrSet("CHARACTER_SPEED_MULTIPLIER", 1.2);
    s.ab->Init();
    // The one place where the speeds are scaled. It must come after Init(), which puts the fetched
    // 1.2 into speedMulti.
    s.speeds->ApplySpeedMultiplier(s.ab->speedMulti);
    Remote().Doubles.AddOrSet("CHARACTER_SPEED_MULTIPLIER", 2.0);
    // Repeated Init() calls take over the new multiplier of 2 but must not touch the speeds. The
    // normal speed stays at 10 * 1.2 = 12; scaling it again on even one of these calls would give
    // 24.
    for (int menuEntry = 0; menuEntry < 10; ++menuEntry) s.ab->Init();
    EXPECT_FLOAT_EQ(s.speeds->normalSpeed, 10 * 1.2f);
    EXPECT_FLOAT_EQ(s.speeds->forwardLimpSpeed, 6 * 1.2f);
    EXPECT_FLOAT_EQ(s.speeds->forwardCrawlSpeed, 3 * 1.2f);
    EXPECT_FLOAT_EQ(s.speeds->forwardFlySpeed, 14 * 1.2f);
    // Not one of the four scaled speeds, so it keeps the value set above, as sidewaysSpeed does.
    EXPECT_FLOAT_EQ(s.speeds->forwardSpeed, 10);
    EXPECT_FLOAT_EQ(s.speeds->sidewaysSpeed, 12);
    // The snapshot itself does follow the later value, which shows that the speeds stayed put
    // although Init() had picked up the 2.
    EXPECT_EQ(s.ab->SpeedMulti(), 2.0);
}

TEST(Snapshot, TheLanguageIsEnglishUnlessLocalizationIsEnabled) {
    struct Case {
        bool enabled;
        const char* language;
    };
    for (const Case& c : {Case{false, "English"}, Case{true, "Deutsch"}}) {
        // A new world for each case, so the switch and the language checks do not depend on what
        // the case before left in the database.
        Snapshot s;
        // The device language stands in for any the service chose before the snapshot.
        eng::ui::Localization::SetCurrentLanguage("Deutsch");
        Remote().Booleans.AddOrSet("LOCALIZATION_ENABLED", c.enabled);
        // Runs twice because a second Init() must settle on the same language as the first. With
        // localization off, Deutsch is replaced by English; with it on, Deutsch stays.
        for (int menuEntry = 0; menuEntry < 2; ++menuEntry) s.ab->Init();
        EXPECT_EQ(s.ab->IsLocalizationEnabled(), c.enabled);
        EXPECT_EQ(eng::ui::Localization::CurrentLanguage(), c.language) << "enabled " << c.enabled;
    }
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// Matches just the start of a message, so a caller can name a key without spelling out how the
// value and the range are printed. Entries of other log levels are not counted.
int CountWarningsStartingWith(eng::World& world, const std::string& prefix) {
    int n = 0;
    for (const auto& e : world.Log().Entries())
        if (e.level == eng::LogLevel::Warning && e.message.starts_with(prefix)) ++n;
    return n;
}

// Values a numeric key must refuse: past either end of its range and, for doubles, not finite or beyond float.
std::vector<Value> Refused(const PEXO::Entry& entry) {
    // The entry must have a range, since reading an empty optional is undefined. The caller skips
    // entries without one.
    const auto [min, max] = *entry.range;
    if (entry.type == PexoType::Int) {
        std::vector<Value> out{Value(std::numeric_limits<int32_t>::max()), Value(std::numeric_limits<int32_t>::min())};
        // The comparison keeps the step past the bound from overflowing int32_t. For AFK_TIMER
        // with its range of [0, 3600], this line adds -1 and the next one 3601.
        if (min > std::numeric_limits<int32_t>::min()) out.push_back(Value(static_cast<int32_t>(min) - 1));
        if (max < std::numeric_limits<int32_t>::max()) out.push_back(Value(static_cast<int32_t>(max) + 1));
        return out;
    }
    // nextafter gives the closest double beyond each end, so for [0.5, 10] the values just below
    // 0.5 and just above 10 are tried. NaN needs its own entry: it compares false with both
    // bounds, so a check written as below min or above max would let it through.
    return {Value(std::nextafter(min, -1e9)),
            Value(std::nextafter(max, 1e9)),
            Value(1e300),
            Value(-1e300),
            Value(std::numeric_limits<double>::quiet_NaN()),
            Value(std::numeric_limits<double>::infinity())};
}

// Meant for numeric entries: whatever is not Int goes to the doubles. The value must hold the
// alternative that matches the entry's type, or std::get throws.
void SetRemote(const PEXO::Entry& entry, const Value& value) {
    if (entry.type == PexoType::Int)
        Remote().Ints.AddOrSet(entry.key, std::get<int32_t>(value));
    else
        Remote().Doubles.AddOrSet(entry.key, std::get<double>(value));
}

// The value of `entry` halfway through its range, which every key takes.
Value Middle(const PEXO::Entry& entry) {
    const auto [min, max] = *entry.range;
    // The cast drops any fraction, which keeps the result inside the range. AFK_TIMER with [0,
    // 3600] gives 1800, while a double key with [0.5, 10] gives 5.25 on the line below.
    if (entry.type == PexoType::Int) return Value(static_cast<int32_t>(min + (max - min) / 2));
    return Value(min + (max - min) / 2);
}

TEST(RemoteRanges, EveryNumericKeyHasARangeHoldingItsDefault) {
    for (const PEXO::Entry& entry : PEXO::Catalogue()) {
        SCOPED_TRACE(entry.key);
        const bool numeric = entry.type == PexoType::Int || entry.type == PexoType::Double;
        // Works in both directions: a numeric key without a range fails, and so does a bool or
        // string key that has one. Stopping here also keeps the range from being read when it is
        // empty.
        ASSERT_EQ(entry.range.has_value(), numeric);
        if (!numeric) continue;
        // An int32_t converts to double without loss, so one pair of comparisons serves both
        // types.
        const double value =
            entry.type == PexoType::Int ? std::get<int32_t>(entry.defaultValue) : std::get<double>(entry.defaultValue);
        // Both ends count as inside, so a default may sit exactly on a bound.
        EXPECT_LE(entry.range->first, value);
        EXPECT_GE(entry.range->second, value);
    }
}

// A value out of range, from the answer or the cache, is refused with a warning and the value taken before stays,
// whether that was the default or a good remote value.
TEST(RemoteRanges, AValueOutsideItsRangeIsRefusedAndThePreviousValueKept) {
    for (const PEXO::Entry& entry : PEXO::Catalogue()) {
        // Bool and string keys have no range and nothing to refuse.
        if (!entry.range) continue;
        SCOPED_TRACE(entry.key);
        for (const Value& bad : Refused(entry)) {
            // The first round has just the default to fall back on. The second sets a good value
            // beforehand, which must then survive instead of the default.
            for (const bool goodBefore : {false, true}) {
                // Built anew for each combination, so that neither a value taken nor a warning
                // logged in an earlier round can affect this one.
                eng::testing::World world;
                Value previous = entry.defaultValue;
                if (goodBefore) {
                    previous = Middle(entry);
                    SetRemote(entry, previous);
                    // The good value is read before the bad one is set, so it has been taken and
                    // is what the refusal must fall back to. The check also proves that the middle
                    // of the range is accepted.
                    ASSERT_EQ(entry.read(), previous);
                }
                SetRemote(entry, bad);
                EXPECT_EQ(entry.read(), previous) << goodBefore;
                // Read a second time because the refusal must hold and must not be reported again:
                // the count below covers both reads.
                EXPECT_EQ(entry.read(), previous) << "refused once";
                // The prefix ends in an equals sign so that a key does not also match longer ones
                // that begin with it, as AFK_TIMER would match AFK_TIMER_ENABLED.
                EXPECT_EQ(CountWarningsStartingWith(world, std::string("Remote value ") + entry.key + " = "), 1);
            }
        }
    }
}

TEST(RemoteRanges, TheWarningNamesKeyValueRangeAndTheValueKept) {
    struct Case {
        const char* key;
        double value;
        // The full message, including how numbers are printed: 0.0 appears as 0, the default 1.0
        // as 1, and 1e300 as 1E+300.
        const char* warning;
    };
    const Case cases[] = {
        // Accepted once, they stalled a level: the runner too slow to reach the finish, the steering too weak.
        {"CHARACTER_SPEED_MULTIPLIER", 0.1,
         "Remote value CHARACTER_SPEED_MULTIPLIER = 0.1 is outside [0.5, 10] and is refused; keeping 1."},
        {"SENSITIVITY_LEVEL", 0.05,
         "Remote value SENSITIVITY_LEVEL = 0.05 is outside [0.25, 20] and is refused; keeping 1.1."},
        {"CHARACTER_SPEED_MULTIPLIER", 0.0,
         "Remote value CHARACTER_SPEED_MULTIPLIER = 0 is outside [0.5, 10] and is refused; keeping 1."},
        {"CHARACTER_SPEED_MULTIPLIER", -1.0,
         "Remote value CHARACTER_SPEED_MULTIPLIER = -1 is outside [0.5, 10] and is refused; keeping 1."},
        {"CHARACTER_SPEED_MULTIPLIER", 1e300,
         "Remote value CHARACTER_SPEED_MULTIPLIER = 1E+300 is outside [0.5, 10] and is refused; keeping 1."},
        {"SENSITIVITY_LEVEL", 1e300,
         "Remote value SENSITIVITY_LEVEL = 1E+300 is outside [0.25, 20] and is refused; keeping 1.1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        Snapshot s;
        s.speeds->normalSpeed = 10;
        Remote().Doubles.AddOrSet(c.key, c.value);
        s.ab->Init();
        // The refused value leaves speedMulti at 1, so a normal speed of 10 stays 10. Had the 0.1
        // of the first row been taken, it would drop to 1.
        s.speeds->ApplySpeedMultiplier(s.ab->speedMulti);
        EXPECT_EQ(s.world.CountLogs(eng::LogLevel::Warning, c.warning), 1);
        EXPECT_FLOAT_EQ(s.speeds->normalSpeed, 10) << "the runner keeps its speed";
        // Both getters are checked in each row. The key under test has fallen back to its default,
        // and the other one was not set at all.
        EXPECT_EQ(s.ab->SpeedMulti(), 1.0);
        EXPECT_EQ(s.ab->SensitivityLevel(), 1.1);
    }
}

TEST(RemoteRanges, AnAnswerOfAnotherKindIsRefusedWithTheRangeWarningOnce) {
    struct Case {
        const char* name;
        // Written as JSON source, so a string value carries its own quotes, as in the first row.
        const char* answer;  // the value of the key in the fetched answer
        const char* key;
        const char* warning;  // nullptr: taken
        double read;
    };
    const Case cases[] = {
        {"a string for a number", R"("0.1")", "CHARACTER_SPEED_MULTIPLIER",
         R"(Remote value CHARACTER_SPEED_MULTIPLIER = "0.1" is outside [0.5, 10] and is refused; keeping 1.)", 1.0},
        {"null", "null", "SENSITIVITY_LEVEL",
         "Remote value SENSITIVITY_LEVEL = null is outside [0.25, 20] and is refused; keeping 1.1.", 1.1},
        {"an object", R"({"v": 2})", "CHARACTER_SPEED_MULTIPLIER",
         R"(Remote value CHARACTER_SPEED_MULTIPLIER = {"v":2} is outside [0.5, 10] and is refused; keeping 1.)", 1.0},
        {"a double for an int", "7.5", "AFK_TIMER",
         "Remote value AFK_TIMER = 7.5 is outside [0, 3600] and is refused; keeping 5.", 5},
        {"an integer for a double", "2", "CHARACTER_SPEED_MULTIPLIER", nullptr, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::testing::World world;
        // Goes through Update() because AddOrSet takes a value of the collection's type and could
        // not carry a wrong kind. The text becomes a one-key object such as {"AFK_TIMER": 7.5},
        // and it must be valid JSON because the parse result is dereferenced unchecked.
        Remote().Update(*eng::ParseJson(std::string(R"({")") + c.key + R"(": )" + c.answer + "}"));
        // Returns double so that the int key and the two double keys can share one comparison. A
        // key not named here is read as CHARACTER_SPEED_MULTIPLIER, so a row for a new key needs
        // its own branch.
        const auto read = [&]() -> double {
            if (std::string_view(c.key) == "AFK_TIMER") return game::PEXO::AfkTimer().Value();
            if (std::string_view(c.key) == "SENSITIVITY_LEVEL") return game::PEXO::SensitivityLevel().Value();
            return game::PEXO::CharacterSpeedMultiplier().Value();
        };
        // For a refused answer this is the default, such as 5 for AFK_TIMER: the 7.5 is neither
        // rounded nor cut to 7.
        EXPECT_EQ(read(), c.read);
        EXPECT_EQ(read(), c.read) << "read again";
        // A row without a warning is one whose answer is accepted: the integer 2 is taken for a
        // double key as 2.0, and no warning for that key may appear. The others must log theirs
        // once although the value was read twice.
        if (c.warning)
            EXPECT_EQ(world.CountLogs(eng::LogLevel::Warning, c.warning), 1);
        else
            EXPECT_EQ(CountWarningsStartingWith(world, std::string("Remote value ") + c.key), 0);
    }
}

}  // namespace
}  // namespace gametest
