#pragma once

// The placement names of the game's ad requests. Analytics and the ads layer's reports group by these exact
// texts, so they are written once here; names set on scene objects are the others.
namespace game {

struct InterstitialPlacements {
    static constexpr const char* END_OF_LEVEL = "EndLevel";
    static constexpr const char* END_OF_LEVEL_FAIL = "EndLevelFail";
    static constexpr const char* MID_LEVEL = "MidLevel";
    static constexpr const char* BEFORE_END_FIGHT = "BeforeEndFight";
};

struct RewardedPlacements {
    static constexpr const char* FULL_HERO_START = "FullHeroStart";
    static constexpr const char* CLAIM_NEW_HERO = "ClaimNewHero";
    static constexpr const char* CLAIM_HERO = "ClaimHero";
    /// {0}: the level index.
    static constexpr const char* LEVEL_SKIP = "LevelSkip:{0}";
    static constexpr const char* MULTIPLY_X3 = "MultiplyX3";
    static constexpr const char* MULTIPLY_DYNAMIC = "MultiplyDynamic";
    static constexpr const char* GET_3_KEYS = "Get3Keys";
    static constexpr const char* GET_CURRENCY = "GetCurrency";
    static constexpr const char* UNLOCK_DECOR = "UnlockDecor";
    static constexpr const char* UPGRADE_WALL = "UpgradeWall";
    static constexpr const char* UPGRADE_POWER = "UpgradePower";
    static constexpr const char* UPGRADE_OFFLINE_CURRENCY = "UpgradeOfflineCUrrency";
    static constexpr const char* REVIVE = "Revive";
    static constexpr const char* GET_OFFLINE_CURRENCY = "GetOfflineCurrency";
    static constexpr const char* PLAY_BONUS_LEVEL = "PlayBonusLevel";
    static constexpr const char* NO_ADS_24H = "NoAds24H";
    static constexpr const char* RANDOM_ITEM = "RandomItem";
    static constexpr const char* RANDOM_ITEM_CURRENCY = "RandomItemCurrency";
    static constexpr const char* MULTIPLY_MISSION_REWARD = "MultiplyMissionReward";
    static constexpr const char* SPEED_UP_IDLE = "SpeedUpIdle";
    static constexpr const char* SKIP_MISSION = "SkipMission";
    static constexpr const char* SKIP_TIMER_MISSION = "SkipTimerMission";
    static constexpr const char* ITEM_DURING_LEVEL = "ItemDuringLevel";
};

}  // namespace game
