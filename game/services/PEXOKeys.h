/*
 * Supplies the rows from which PEXO.h declares a static getter per key, and PEXO.cpp builds its
 * index enum, range checks, getter bodies and catalogue, each by passing a row macro of its own as
 * X. A row's default is pasted in as an expression, so `Ranged` and the JSON constants must be
 * visible where the table is expanded. At run time a getter registers that default with the store,
 * then tests a numeric cell against the row's bounds. The property column becomes a function name
 * and an enumerator, so it must be a unique identifier other than `Count`.
 */
#pragma once

// The remote variables of the game, one row per key, in key order:
//   X(value type, key, compiled-in default, PEXO property, ABManager copy kind, ABManager property, field)
// The value type is Bool, Int (32-bit), Double or String. A numeric key's default is `Ranged(default, min, max)`:
// a remote or cached value outside [min, max] (or not finite) is refused with a warning and the previous value
// kept, so no answer can stall a level or overflow what the game computes from it. The copy kind tells how
// `ABManager::Init` keeps the value: None (not copied), Bool, Int (32-bit), Long (widened to 64 bits), Double, Float
// (narrowed), or a kind whose property differs from its field: LongAsInt, DoubleAsFloat, BoolAlwaysFalse, BoolSettable,
// DoubleSettable. Rows that are not copied carry `_` in the last two columns.
// Every list of keys in the game is generated from this table.

namespace game::pexo {

/// A numeric key's compiled-in default and the closed range of values the game takes for it.
template <class T>
struct RangedDefault {
    // The getter hands this to the store as the default, and the catalogue lists it. It is also
    // what a refused value gives way to until some value has been accepted. With Ranged(5, 0,
    // 3600), a stored 7200 met on the first read puts the cell back to 5; had 10 been accepted
    // earlier, the cell would go back to 10. Keep it within min and max: the fallback is handed
    // out as it stands, so a default outside them would be refused and restored on each read, with
    // a warning each time.
    T value;
    // The lowest value still accepted. The test uses >= after converting both sides to double,
    // which holds each 32-bit integer exactly. ARROW_INDICATOR_FOR_LEVEL has Ranged(2, -1,
    // 100000), so -1 is taken and -2 is refused. A bound of 1 rather than 0 shuts out zero, as for
    // CHECK_CONNECTION_INTERVAL, where a 0 gives way to the value accepted before or, without one,
    // to 30. The test runs on each getter call, not just when an answer arrives, so raising this
    // bound also refuses lower values that are already stored.
    T min;
    // The highest value still accepted, tested with <=, so RIGHT_PARTS_RATIO with Ranged(0.0, 0.0,
    // 1.0) takes 1.0 and refuses 1.01. It has to fit the key's own type: the 31536000 of
    // MISSION_TIMER_VALUE_IN_SEC is well below the 32-bit limit of 2147483647. The bound covers
    // this one number and not what a reader multiplies it by, so look at those calculations before
    // raising it. Together with min it also goes into the refusal warning and, as a pair of
    // doubles, into the catalogue entry.
    T max;
};
// Chosen when all three literals are integers, which is what an Int row needs: PEXO.cpp asserts at
// compile time that the range's type equals the row's type. A Double row written as Ranged(30, 0,
// 3600) would land here and fail that assertion. The three numbers pass through unchanged and
// uncompared, and they share one type, so the order default, min, max is up to whoever writes the
// row. Being constexpr makes the function implicitly inline, so several source files can include
// this header without duplicate definitions.
constexpr RangedDefault<int> Ranged(int value, int min, int max) { return {value, min, max}; }
// Chosen when all three literals are doubles. A mix such as Ranged(1.0, 0, 10) does not compile,
// because each overload fits some arguments better than the other and the call is ambiguous; write
// 0.0 and 10.0. The type picked here also decides which JSON numbers are taken. For a Double key
// an integer answer fits: a 2 for CHARACTER_SPEED_MULTIPLIER is stored as 2.0 and then passes its
// range of 0.5 to 10.0. For an Int key an answer of 2.5 is of the wrong kind and is refused before
// any range test.
constexpr RangedDefault<double> Ranged(double value, double min, double max) { return {value, min, max}; }

// Default text of the APPHARBR_SDK row, in which `Enabled`, `IsDebug` and the three monitor
// switches are false. It is a raw string, so quotes and line breaks stand as typed, and the first
// closing parenthesis followed by a quote ends it; the JSON must not contain that pair. Nothing
// parses the text here or in the getter, so a slip in the JSON compiles and shows up only where a
// reader parses it. A String row has no range, and the getter passes its value on unchecked.
inline constexpr const char* kAppharbrSdkDefault = R"({
  "Enabled": false,
  "IsDebug": false,
  "MonitorRewardedAds": false,
  "MonitorInterstitialAds": false,
  "MonitorBannerAds": false,
  "AndroidApiKey": "",
  "IosApiKey": ""
})";

// Default text of the WATERFALL_BANNER row. It is the one of the three waterfall texts with a
// `DefaultBannerStyle` block, and its `Ads` array has a single entry, with `IsHighValue` false.
// The getter treats the text as one string: a fetched value takes the place of the whole, and the
// getter fills in no fields from this default, so a remote version should carry each field its
// reader needs. The constant is a plain pointer from which the getter builds a std::string on each
// call, which suits callers that read the value at once and keep nothing.
inline constexpr const char* kWaterfallBannerDefault = R"({
  "DefaultBannerStyle": {
    "Position": "Bottom",
    "BackgroundColor": "#00000000"
  },
  "MaxWaterfallAttempts": 3,
  "ExtraLoadAttempts": 2,
  "ExtraLoadDelay": {
    "InitialValue": 500,
    "GrowthRate": 0.5
  },
  "Ads": [
    {
      "AdUnitId": "3f9a1c7e5b2d8046",
      "IsHighValue": false
    }
  ]
})";

// Default text of the WATERFALL_INTERSTITIAL row. Its `Ads` array has two entries, the one with
// `IsHighValue` true ahead of the one with false; JSON arrays keep their order, so moving an entry
// changes what a reader sees. The attempt and delay numbers (3, 2, 500 and 0.5) are the same as in
// the banner and rewarded texts, but each text holds its own copy, and a change meant for all
// three has to be made three times. Standard JSON allows no comma after the last entry, so mind
// the separators when adding or removing one.
inline constexpr const char* kWaterfallInterstitialDefault = R"({
  "MaxWaterfallAttempts": 3,
  "ExtraLoadAttempts": 2,
  "ExtraLoadDelay": {
    "InitialValue": 500,
    "GrowthRate": 0.5
  },
  "Ads": [
    {
      "AdUnitId": "a41e6d0c92b7f358",
      "IsHighValue": true
    },
    {
      "AdUnitId": "7c0b5e19d3a4f286",
      "IsHighValue": false
    }
  ]
})";

// Default text of the WATERFALL_REWARDED row, with the same fields and entry order as the
// interstitial text but ad unit ids of its own. The row refers to this constant by name, and a
// macro body is not checked until it is expanded, so renaming the constant without its row gives
// errors where PEXO.cpp expands the table rather than here. The catalogue copies the text into its
// static list on the first `Catalogue()` call and keeps it as the default, while the entry's
// `read` goes through the getter and returns the store's current value.
inline constexpr const char* kWaterfallRewardedDefault = R"({
  "MaxWaterfallAttempts": 3,
  "ExtraLoadAttempts": 2,
  "ExtraLoadDelay": {
    "InitialValue": 500,
    "GrowthRate": 0.5
  },
  "Ads": [
    {
      "AdUnitId": "e6d2904b1fa3c75d",
      "IsHighValue": true
    },
    {
      "AdUnitId": "5b8f3a0e7d61c942",
      "IsHighValue": false
    }
  ]
})";

}  // namespace game::pexo

// clang-format off
#define QUORL_PEXO_KEYS(X) \
    X(Int, "AFK_IS_TIMER", Ranged(5, 0, 3600), AfkIsTimer, None, _, _) \
    X(Int, "AFK_TIMER", Ranged(5, 0, 3600), AfkTimer, None, _, _) \
    X(Bool, "AFK_TIMER_ENABLED", true, AfkTimerEnabled, None, _, _) \
    X(Bool, "ALLOW_CHRISTMAS_EVENTS", true, AllowChristmasEvents, None, _, _) \
    X(Bool, "ALTERNATIVE_VISUAL_FEEDBACKS_COLLECTABLES", false, AlternativeVisualFeedbacksCollectables, Bool, AlternativeVisualFeedbacksCollectables, alternativeVisualFeedbacksCollectables) \
    X(String, "APPHARBR_SDK", kAppharbrSdkDefault, AppharbrSdk, None, _, _) \
    X(Int, "ARROW_INDICATOR_FOR_LEVEL", Ranged(2, -1, 100000), ArrowIndicatorForLevel, Long, ShowArrowUntil, showArrowUntil) \
    X(Bool, "AUTOMATIC_RUNNING", true, AutomaticRunning, None, _, _) \
    X(Bool, "BANNER_AT_THE_TOP", false, BannerAtTheTop, Bool, BannerAtTheTop, bannerAtTheTop) \
    X(Bool, "BONUS_LEVEL_AFTER_EVERY_BOSS_LEVEL", false, BonusLevelAfterEveryBossLevel, Bool, BonusLevelAfterEveryBossLevel, bonusLevelAfterEveryBossLevel) \
    X(Int, "BONUS_LEVEL_EVERY_X_LEVELS", Ranged(4, -100000, 100000), BonusLevelEveryXLevels, Long, BonusLevelEveryXLevels, bonusLevelEveryXLevels) \
    X(Int, "BONUS_LEVEL_TYPE", Ranged(2, 0, 100), BonusLevelType, Long, BonusLevelType, bonusLevelType) \
    X(Bool, "BONUS_LEVEL_ZORVAK", false, BonusLevelZorvak, None, _, _) \
    X(Bool, "BOOSTER_START", false, BoosterStart, Bool, BoostedStart, boostedStart) \
    X(Bool, "BOSS_MID_LEVEL", false, BossMidLevel, Bool, BossMidLevel, bossMidLevel) \
    X(Int, "BOSS_STARTING_LEVEL", Ranged(1, 0, 100000), BossStartingLevel, None, _, _) \
    X(Int, "CAMERA_ANGLE", Ranged(0, 0, 100), CameraAngle, None, _, _) \
    X(Bool, "CHANGE_MISSIONS_PANEL_VISUALS_PER_TIER", true, ChangeMissionsPanelVisualsPerTier, Bool, ChangeMissionsPanelVisualsPerTier, changeMissionsPanelVisualsPerTier) \
    X(Double, "CHARACTER_SPEED_MULTIPLIER", Ranged(1.0, 0.5, 10.0), CharacterSpeedMultiplier, Double, SpeedMulti, speedMulti) \
    X(Int, "CHECK_CONNECTION_INTERVAL", Ranged(30, 1, 86400), CheckConnectionInterval, Int, CheckConnectionInterval, checkConnectionInterval) \
    X(Bool, "CHECK_CONNECTION_POPUP", false, CheckConnectionPopup, Bool, CheckConnectionPopup, checkConnectionPopup) \
    X(Bool, "CHEST_BEST_PRIZES_GEMS", false, ChestBestPrizesGems, Bool, BestPrizeGems, bestPrizeGems) \
    X(Int, "CHRISTMAS_LEVEL_SELECTION", Ranged(1, 0, 100), ChristmasLevelSelection, Int, ChristmasLevelSelection, christmasLevelSelection) \
    X(Bool, "CHRISTMAS_MISSION", false, ChristmasMission, Bool, ChristmasMission, christmasMission) \
    X(Int, "CHRISTMAS_MISSION_MAX_PRESENTS_BY_LEVEL", Ranged(3, 0, 1000), ChristmasMissionMaxPresentsByLevel, Int, NumberOfChristmasPresents, numberOfChristmasPresents) \
    X(Int, "CHRISTMAS_MISSION_REWARD", Ranged(150, 0, 1000000), ChristmasMissionReward, Int, ChristmasMissionRewardValue, christmasMissionRewardValue) \
    X(Bool, "CHRISTMAS_SPECIAL_LEVEL_PANEL", false, ChristmasSpecialLevelPanel, Bool, ChristmasSPecialLevelPanel, christmasSPecialLevelPanel) \
    X(Bool, "CHRISTMAS_UI", false, ChristmasUi, Bool, ChristmasUi, christmasUi) \
    X(Bool, "CITY_BUILDER", false, CityBuilder, Bool, CityBuilder, cityBuilder) \
    X(Bool, "CITY_BUILDER_INTERSTITIAL_BEFORE_REWARDS", false, CityBuilderInterstitialBeforeRewards, Bool, CityBuilderInterstitialBeforeRewards, cityBuilderInterstitialBeforeRewards) \
    X(Bool, "CITY_BUILDER_INTERSTITIAL_ONLY_IN_CITY", false, CityBuilderInterstitialOnlyInCity, Bool, CityBuilderInterstitialOnlyInCity, cityBuilderInterstitialOnlyInCity) \
    X(Double, "COLLECTABLE_SIZE_MULTIPLIER", Ranged(1.0, 0.1, 10.0), CollectableSizeMultiplier, Double, CollectableSizeMultiplier, collectableSizeMultiplier) \
    X(Bool, "CUSTOM_CHARACTER_ENVIRONMENTS", false, CustomCharacterEnvironments, None, _, _) \
    X(Int, "CUSTOM_LEVELS", Ranged(5, 0, 100000), CustomLevels, Long, CustomLevels, customLevels) \
    X(Bool, "DAILY_REWARDS_AUTOCLAIM", true, DailyRewardsAutoclaim, Bool, DailyRewardsAutoClaim, dailyRewardsAutoClaim) \
    X(Bool, "DAILY_REWARDS_ENABLED", true, DailyRewardsEnabled, Bool, DailyRewardsEnabled, dailyRewardsEnabled) \
    X(Int, "DAILY_REWARDS_INDEX", Ranged(1, 0, 100), DailyRewardsIndex, Int, DailyRewardsIndex, dailyRewardsIndex) \
    X(Bool, "DAILY_REWARDS_RV_PROPOSAL", false, DailyRewardsRvProposal, Bool, DailyRewardsRvProposal, dailyRewardsRvProposal) \
    X(Int, "DEFAULT_CHARACTER", Ranged(4, 0, 1000), DefaultCharacter, Long, DefaultCharacter, defaultCharacter) \
    X(Bool, "DEFAULT_MENU_REWORK", false, DefaultMenuRework, Bool, DefaultMenuRework, defaultMenuRework) \
    X(Bool, "DISPLAY_UPGRADE_PROGRESSIVELY", false, DisplayUpgradeProgressively, Bool, DisplayUpgradesProgressively, displayUpgradesProgressively) \
    X(Bool, "DISPLAY_WATCH_AD_MISSION", false, DisplayWatchAdMission, Bool, DisplayWatchAdMission, displayWatchAdMission) \
    X(Bool, "DIVIDE_LEVEL_UP_PRICE_BY_TWO", false, DivideLevelUpPriceByTwo, None, _, _) \
    X(Bool, "ENABLE_GDPR", true, EnableGdpr, None, _, _) \
    X(Bool, "ENABLE_IDFA", true, EnableIdfa, None, _, _) \
    X(Bool, "ENEMY_IN_LEVEL_VISIBLE", true, EnemyInLevelVisible, Bool, EnemyInLevelVisible, enemyInLevelVisible) \
    X(Int, "ENVIRONMENT_OPTION", Ranged(2, 0, 100), EnvironmentOption, Long, EnvironmentOption, environmentOption) \
    X(Double, "EOL_SPEED", Ranged(830.0, 1.0, 100000.0), EolSpeed, Float, EolSpeed, eolSpeed) \
    X(Bool, "EQUIPMENTSHOP_V3", false, EquipmentshopV3, Bool, EquipmentShopV3, equipmentShopV3) \
    X(Bool, "FAIL_INTERSTITIAL_BASED_ON_TIMER", false, FailInterstitialBasedOnTimer, Bool, FailInterstitialBasedOnTimer, failInterstitialBasedOnTimer) \
    X(Int, "FAKE_STATS_INDEX", Ranged(0, 0, 100), FakeStatsIndex, LongAsInt, FakeStatsIndex, fakeStatsIndex) \
    X(Int, "FIRST_ITEM_CUSTOM_ID", Ranged(4, 0, 100000), FirstItemCustomId, Long, FirstItemReward, firstItemReward) \
    X(Bool, "FIRST_ITEM_FREE", false, FirstItemFree, Bool, FirstItemUnlockFree, firstItemUnlockFree) \
    X(String, "FORCEINTERNET_CHECK_MODE", "level", ForceinternetCheckMode, None, _, _) \
    X(Int, "FORCEINTERNET_CHECK_TIMER", Ranged(30, 0, 86400), ForceinternetCheckTimer, None, _, _) \
    X(Bool, "FORCEINTERNET_ENABLED", true, ForceinternetEnabled, None, _, _) \
    X(Bool, "FORCEINTERNET_FORCE_STABLE_CONNECTION", true, ForceinternetForceStableConnection, None, _, _) \
    X(Int, "FORCEINTERNET_LEVEL_INTERVAL", Ranged(-1, -1, 100000), ForceinternetLevelInterval, None, _, _) \
    X(Bool, "FORCEINTERNET_SHOW_AT_LAUNCH", true, ForceinternetShowAtLaunch, None, _, _) \
    X(Int, "FORCEINTERNET_START_AT_LEVEL", Ranged(2, 0, 100000), ForceinternetStartAtLevel, None, _, _) \
    X(Bool, "FORCEINTERNET_STOP_GAMEPLAY", false, ForceinternetStopGameplay, None, _, _) \
    X(Bool, "FREE_QUILLON", true, FreeQuillon, Bool, FreeQuillon, freeQuillon) \
    X(Bool, "FULL_ARMOR_RV_3D_TRIGGERED", true, FullArmorRv3DTriggered, Bool, UseFullBodyRV, useFullBodyRV) \
    X(Int, "FULL_ARMOR_STARTING_LEVEL", Ranged(3, 0, 100000), FullArmorStartingLevel, Long, FullBodyRBStartLevel, fullBodyRBStartLevel) \
    X(Bool, "HEADQUARTERS_ENABLED", false, HeadquartersEnabled, None, _, _) \
    X(Int, "HERO_GALLERY_DISPLAY_TYPE", Ranged(1, 0, 100), HeroGalleryDisplayType, Long, HeroGalleryDisplayType, heroGalleryDisplayType) \
    X(Double, "HERO_PRICES_MULTIPLIER", Ranged(1.5, 0.0, 1000.0), HeroPricesMultiplier, Double, HeroPriceMulti, heroPriceMulti) \
    X(Bool, "HERO_REVIVE", true, HeroRevive, None, _, _) \
    X(Bool, "HERO_ROTATION", false, HeroRotation, Bool, HeroRotation, heroRotation) \
    X(Bool, "HIGH_VALUE_ADS_IS", false, HighValueAdsIs, Bool, HighValuesAdsIS, highValuesAdsIS) \
    X(Bool, "HIGH_VALUE_ADS_RV", false, HighValueAdsRv, Bool, HighValueAdsRV, highValueAdsRV) \
    X(Bool, "IDLE_BOX", false, IdleBox, Bool, IdleBox, idleBox) \
    X(Bool, "INCREASE_SPEED_WHEN_COLLECTING", false, IncreaseSpeedWhenCollecting, Bool, ShouldIncreaseSpeedWithPartCollection, shouldIncreaseSpeedWithPartCollection) \
    X(Bool, "IS_AFTER_FIRST_LEVEL", false, IsAfterFirstLevel, BoolSettable, ISAfterFirstLevel, isAfterFirstLevel) \
    X(Bool, "IS_BEFORE_END_FIGHT", false, IsBeforeEndFight, Bool, IsBeforeEndFight, isBeforeEndFight) \
    X(Bool, "IS_BEFORE_MID_LEVEL_BOSS", false, IsBeforeMidLevelBoss, Bool, IsBeforeMidLevelBoss, isBeforeMidLevelBoss) \
    X(Bool, "IS_PLACEMENT_AFTER_REWARDS", true, IsPlacementAfterRewards, Bool, ISPlacementAfterRewards, isPlacementAfterRewards) \
    X(Double, "IS_PRESSURE", Ranged(30.0, 0.0, 3600.0), IsPressure, DoubleSettable, ISPressure, isPressure) \
    X(Bool, "ITEM_COLLECTABLE_FOR_RV_DURING_LEVEL", false, ItemCollectableForRvDuringLevel, Bool, ItemCollectableForRVDuringLevel, itemCollectableForRVDuringLevel) \
    X(Bool, "LEVELS_WITH_BARRIERS", false, LevelsWithBarriers, Bool, LevelsWithBarriers, levelsWithBarriers) \
    X(String, "LEVELS_WITH_GLASS_INDICES", " ", LevelsWithGlassIndices, None, _, _) \
    X(String, "LEVELS_WITH_ICE_INDICES", " ", LevelsWithIceIndices, None, _, _) \
    X(Int, "LEVEL_TOPOGRAPHY_ORDER", Ranged(1, 0, 100), LevelTopographyOrder, None, _, _) \
    X(Bool, "LOCALIZATION_ENABLED", false, LocalizationEnabled, Bool, IsLocalizationEnabled, isLocalizationEnabled) \
    X(String, "MA_OFFERS", "[]", MaOffers, None, _, _) \
    X(Bool, "MINIMALISTIC_BG", false, MinimalisticBg, None, _, _) \
    X(Bool, "MISSIONS_ENABLED", true, MissionsEnabled, Bool, MissionsEnabled, missionsEnabled) \
    X(Bool, "MISSIONS_WITH_TIERS", false, MissionsWithTiers, Bool, MissionsTiers, missionsTiers) \
    X(Bool, "MISSION_DIFFICULTY_SET_TO_EASY", true, MissionDifficultySetToEasy, None, _, _) \
    X(Bool, "MISSION_SKIP_BUTTON_RV", true, MissionSkipButtonRv, Bool, SkipMission, skipMission) \
    X(Int, "MISSION_TIMER_VALUE_IN_SEC", Ranged(1800, 0, 31536000), MissionTimerValueInSec, None, _, _) \
    X(Bool, "MISSION_WITH_TIMERS", true, MissionWithTimers, Bool, MissionsTimers, missionsTimers) \
    X(Bool, "MORE_OBVIOUS_GAMEPLAY", true, MoreObviousGameplay, Bool, MoreObviousGameplay, moreObviousGameplay) \
    X(Bool, "NEW_FULL_HERO_START_RV", true, NewFullHeroStartRv, Bool, NewFullHeroStartRV, newFullHeroStartRV) \
    X(Int, "NEW_FULL_HERO_START_RV_POSITION_INDEX", Ranged(0, 0, 100), NewFullHeroStartRvPositionIndex, Int, NewFullHeroStartRVPositionIndex, newFullHeroStartRVPositionIndex) \
    X(Bool, "NEW_MUSIC", false, NewMusic, Bool, NewMusic, newMusic) \
    X(Bool, "NEW_SFX", true, NewSfx, Bool, NewSfx, newSfx) \
    X(Bool, "NOT_PLAYABLE_IF_NO_INTERNET", false, NotPlayableIfNoInternet, None, _, _) \
    X(Bool, "NO_ADS_24H_CONTROL", false, NoAds24HControl, BoolSettable, NO_ADS_24H_CONTROL, noAds24HControl) \
    X(Bool, "NO_EOL_MECHANIC_FOR_FIRST_LEVEL", true, NoEolMechanicForFirstLevel, Bool, FirstLevelVictory, firstLevelVictory) \
    X(Int, "NUMBER_OF_CHRISTMAS_PRESENTS_TO_COLLECT", Ranged(20, 1, 100000), NumberOfChristmasPresentsToCollect, Int, NumberOfChristmasPresentsToCollect, numberOfChristmasPresentsToCollect) \
    X(Int, "OBSTACLE_ORDER", Ranged(1, 0, 100), ObstacleOrder, None, _, _) \
    X(Int, "OFFLINE_PLAY_POPUP", Ranged(0, 0, 100), OfflinePlayPopup, Long, NoInternetPopUp, noInternetPopUp) \
    X(Bool, "ONLY_MULTIPLIER_MINIGAME", true, OnlyMultiplierMinigame, Bool, OnlyMultiplierMinigame, onlyMultiplierMinigame) \
    X(Double, "PARTS_PER_PROGRESSION", Ranged(0.0, 0.0, 1000.0), PartsPerProgression, None, _, _) \
    X(Bool, "PLAY_BONUS_LEVEL_WITH_VIDEO", true, PlayBonusLevelWithVideo, Bool, BonusLevelWithVideo, bonusLevelWithVideo) \
    X(Bool, "POWER_BY_CHARACTER", false, PowerByCharacter, Bool, PowerPerCharacter, powerPerCharacter) \
    X(Bool, "PUNCHING_MACHINE_INSTEAD_OF_BOSS", false, PunchingMachineInsteadOfBoss, Bool, PunchingMachineInsteadOfBoss, punchingMachineInsteadOfBoss) \
    X(Double, "RANDOM_HERO_PRICE_INCREASE", Ranged(0.0, 0.0, 1000000.0), RandomHeroPriceIncrease, DoubleAsFloat, RandomHeroPriceIncreaseValue, randomHeroPriceIncreaseValue) \
    X(Double, "RANDOM_HERO_PRICE_MULTIPLIER", Ranged(1.0, 0.0, 1000.0), RandomHeroPriceMultiplier, Double, RandomHeroPriceMulti, randomHeroPriceMulti) \
    X(Double, "RANDOM_ITEM_PRICE_INCREASE", Ranged(0.0, 0.0, 1000000.0), RandomItemPriceIncrease, DoubleAsFloat, RandomItemPriceIncreaseValue, randomItemPriceIncreaseValue) \
    X(Bool, "REMOVE_CHARACTER_UI", true, RemoveCharacterUi, Bool, RemoveCharaUI, removeCharaUI) \
    X(Bool, "REQUIRE_CONNECTION_TO_PLAY", true, RequireConnectionToPlay, BoolAlwaysFalse, RequireConnectionToPlay, requireConnectionToPlay) \
    X(Int, "REVIVE_SKIP_LEVEL", Ranged(0, 0, 100000), ReviveSkipLevel, None, _, _) \
    X(Bool, "RGE_REWARDS_SCREENS", false, RgeRewardsScreens, Bool, MergeRewardsScreens, mergeRewardsScreens) \
    X(Double, "RIGHT_PARTS_RATIO", Ranged(0.0, 0.0, 1.0), RightPartsRatio, None, _, _) \
    X(Int, "RV_GEMS_REWARD_VALUE", Ranged(250, 0, 1000000), RvGemsRewardValue, Int, RVGemsRewardValue, rvGemsRewardValue) \
    X(Double, "RV_REWARD_MULTIPLIER", Ranged(1.0, 0.0, 1000.0), RvRewardMultiplier, Double, RVRewardMulti, rvRewardMulti) \
    X(Bool, "SAFE_IP", false, SafeIp, Bool, SafeIp, safeIp) \
    X(Double, "SENSITIVITY_LEVEL", Ranged(1.1, 0.25, 20.0), SensitivityLevel, Double, SensitivityLevel, sensitivityLevel) \
    X(Bool, "SHORTER_LEVELS", false, ShorterLevels, None, _, _) \
    X(Bool, "SHOW_BONUS_LEVEL", false, ShowBonusLevel, None, _, _) \
    X(Bool, "SHOW_ITEM_SHOP", true, ShowItemShop, None, _, _) \
    X(Int, "SMOKE_INDICATOR_COLOR", Ranged(2, 0, 100), SmokeIndicatorColor, None, _, _) \
    X(Int, "SOUNDS_ENABLED", Ranged(1, 0, 100), SoundsEnabled, Long, SoundsEnabled, soundsEnabled) \
    X(Bool, "STOP_LIMPING_AFTER_ONE_GOOD_ITEM", false, StopLimpingAfterOneGoodItem, Bool, StopLimpingAfterOneGoodItem, stopLimpingAfterOneGoodItem) \
    X(Bool, "UNLOAD_RESOURCES_AT_LEVEL_END", true, UnloadResourcesAtLevelEnd, Bool, ShouldUnloadResourcesAtLevelEnd, shouldUnloadResourcesAtLevelEnd) \
    X(Int, "UNLOCKING_TIME_FOR_CHARACTER", Ranged(1, 0, 100000), UnlockingTimeForCharacter, Long, UnlockTimeForCharacter, unlockTimeForCharacter) \
    X(Double, "UPGRADES_PRICE_MULTIPLIER", Ranged(1.0, 0.0, 1000.0), UpgradesPriceMultiplier, Double, UpgradesPriceMulti, upgradesPriceMulti) \
    X(Bool, "USE_IMPROVED_BOSS_WALL_SEQUENCE", true, UseImprovedBossWallSequence, None, _, _) \
    X(String, "WATERFALL_BANNER", kWaterfallBannerDefault, WaterfallBanner, None, _, _) \
    X(String, "WATERFALL_INTERSTITIAL", kWaterfallInterstitialDefault, WaterfallInterstitial, None, _, _) \
    X(String, "WATERFALL_REWARDED", kWaterfallRewardedDefault, WaterfallRewarded, None, _, _) \
    X(Bool, "WORD_HUNT_GET_BEST_REWARD_ON_FIRST_WORD_COMPLETED", false, WordHuntGetBestRewardOnFirstWordCompleted, Bool, WordHuntGetBestRewardOnFirstWordCompleted, wordHuntGetBestRewardOnFirstWordCompleted) \
    X(Bool, "WORD_HUNT_IS_ACTIVE", false, WordHuntIsActive, Bool, IsWordHuntActive, isWordHuntActive) \
    X(Int, "WORD_HUNT_LEVELS_INTERVAL", Ranged(1, 0, 100000), WordHuntLevelsInterval, Int, WordHuntLevelsInterval, wordHuntLevelsInterval) \
    X(Bool, "WORD_HUNT_RV_ENABLED_TO_CLAIM_ADDITIONAL_REWARD", false, WordHuntRvEnabledToClaimAdditionalReward, Bool, WordHuntRvEnabledToClaimAdditionalReward, wordHuntRvEnabledToClaimAdditionalReward) \
    X(Bool, "WORD_HUNT_RV_ENABLED_TO_CLAIM_REWARD", true, WordHuntRvEnabledToClaimReward, Bool, WordHuntRvEnabledToClaimReward, wordHuntRvEnabledToClaimReward) \
    X(Int, "WORD_HUNT_START_AT_LEVEL", Ranged(2, 0, 100000), WordHuntStartAtLevel, Int, WordHuntStartAtLevel, wordHuntStartAtLevel)
// clang-format on
