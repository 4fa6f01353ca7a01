#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/json/Json.h"

namespace game {

/// One mission as the designer wrote it. Read-only at run time, but for `isActive`, which the missions panel and
/// the row timers write into the manager's own copy.
struct AchievementInfromation {
    std::string Key;
    std::string DisplayName;
    std::string SpriteToDisplay;
    std::string CustomizedCell;
    std::string Description;
    int32_t ValueOfReward = 0;
    std::string LockedIcon;
    bool LockOverlay = false;
    std::string AchievedIcon;
    bool Spoiler = false;
    float HardProgressGoal = 0;
    float EasyProgressGoal = 1;
    bool isActive = false;
    std::string ProgressSuffix;
};

/// Toast corners of the missions' stack.
enum class AchievementStackLocation { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

/// The missions' designer data ("Missions/Missions"): the list in panel order and the manager's and panel's
/// designer values. The values here are what a missing or broken file falls back to: no missions at all, so the
/// game runs on and the saved mission states stay as they were.
struct AchievementData {
    static constexpr std::string_view kDataPath = "Missions/Missions";

    std::vector<AchievementInfromation> AchievementList;
    float DisplayTime = 3;
    int NumberOnScreen = 3;
    bool ShowExactProgress = true;
    bool DisplayAchievements = false;
    AchievementStackLocation StackLocation = AchievementStackLocation::TopRight;
    bool AutoSave = true;
    std::string SpoilerAchievementMessage = "Hidden";
    int finalPrizeAmount = 0;
    bool UseFinalAchievement = false;
    std::string FinalAchievementKey;
    std::vector<std::string> tiersNames;

    /// The record at `path`; a missing file, a malformed one or one with a value out of range is logged with the
    /// file's name and gives the fallback above as a whole.
    static AchievementData Load(std::string_view path = kDataPath);
    /// `Load` without the copy: the store's record, read with its folder's files (during the game scene's load,
    /// which reads them ahead); nullptr, logged as `Load` logs it, in place of the fallback.
    static std::shared_ptr<const AchievementData> Shared(std::string_view path = kDataPath);
};

/// Reads a record's fields; false with every problem in `error`.
bool ReadAsset(const eng::Json& json, AchievementInfromation& mission, std::string& error);
bool ReadAsset(const eng::Json& json, AchievementData& data, std::string& error);

}  // namespace game
