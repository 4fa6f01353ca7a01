/*
 * Turns the missions' JSON into records and refuses a list that breaks its rules. `Load` copies
 * what `Shared` takes from the store. The store's read of the folder runs the list's `ReadAsset`,
 * which runs the mission's one for each entry. Problems gather in one string instead of stopping
 * at the first, and any problem makes the whole list unusable.
 */
#include "game/records/AchievementData.h"

#include <cmath>

#include "eng/core/Log.h"
#include "eng/scene/Facades.h"
#include "game/records/DesignerFields.h"
#include "game/records/DesignerFile.h"

namespace game {

namespace {

// Uses the separator of `DesignerFields::Errors`, so field errors and rule errors read as one
// list. An empty key with a reward of -5 gives "field 'Key' must not be empty; field
// 'ValueOfReward' must be at least 0".
void AddError(std::string& error, const std::string& problem) {
    if (!error.empty()) error += "; ";
    error += problem;
}

}  // namespace

bool ReadAsset(const eng::Json& json, AchievementInfromation& mission, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    DesignerFields f(json);
    f.Read("Key", mission.Key);
    f.Read("DisplayName", mission.DisplayName);
    f.Read("SpriteToDisplay", mission.SpriteToDisplay);
    f.Read("CustomizedCell", mission.CustomizedCell);
    f.Read("Description", mission.Description);
    f.Read("ValueOfReward", mission.ValueOfReward);
    f.Read("LockedIcon", mission.LockedIcon);
    f.Read("LockOverlay", mission.LockOverlay);
    f.Read("AchievedIcon", mission.AchievedIcon);
    f.Read("Spoiler", mission.Spoiler);
    f.Read("HardProgressGoal", mission.HardProgressGoal);
    f.Read("EasyProgressGoal", mission.EasyProgressGoal);
    f.Read("isActive", mission.isActive);
    f.Read("ProgressSuffix", mission.ProgressSuffix);
    // This assignment replaces the string, so it has to come before the first `AddError`.
    error = f.Errors();
    if (mission.Key.empty()) AddError(error, "field 'Key' must not be empty");
    // A goal below 1 would complete at the first event, or never be reachable as a whole number.
    if (!std::isfinite(mission.EasyProgressGoal) || mission.EasyProgressGoal < 1)
        AddError(error, "field 'EasyProgressGoal' must be at least 1");
    if (mission.ValueOfReward < 0) AddError(error, "field 'ValueOfReward' must be at least 0");
    return error.empty();
}

bool ReadAsset(const eng::Json& json, AchievementData& data, std::string& error) {
    if (!json.is_object()) {
        error = "expected an object";
        return false;
    }
    DesignerFields f(json);
    f.Read("DisplayTime", data.DisplayTime);
    f.Read("NumberOnScreen", data.NumberOnScreen);
    f.Read("ShowExactProgress", data.ShowExactProgress);
    f.Read("DisplayAchievements", data.DisplayAchievements);
    // Read as a plain number, since the file may hold one that is no enumerator. Starting from the
    // present value, a missing or mistyped field passes the range check below.
    int location = static_cast<int>(data.StackLocation);
    f.Read("StackLocation", location);
    f.Read("AutoSave", data.AutoSave);
    f.Read("SpoilerAchievementMessage", data.SpoilerAchievementMessage);
    f.Read("finalPrizeAmount", data.finalPrizeAmount);
    f.Read("UseFinalAchievement", data.UseFinalAchievement);
    f.Read("FinalAchievementKey", data.FinalAchievementKey);
    f.Read("tiersNames", data.tiersNames);
    error = f.Errors();
    if (location < 0 || location > 3)
        AddError(error, "field 'StackLocation' must be 0 to 3");
    else
        data.StackLocation = static_cast<AchievementStackLocation>(location);
    // Negated rather than written `<= 0`, so that NaN, which fails every comparison, is refused
    // too.
    if (!(data.DisplayTime > 0)) AddError(error, "field 'DisplayTime' must be above 0");
    if (data.NumberOnScreen < 1) AddError(error, "field 'NumberOnScreen' must be at least 1");
    if (data.finalPrizeAmount < 0) AddError(error, "field 'finalPrizeAmount' must be at least 0");
    auto list = json.find("AchievementList");
    if (list == json.end() || !list->is_array()) {
        AddError(error, "field 'AchievementList' must be an array");
        return false;
    }
    // A record that already held missions would otherwise report its own keys as duplicates.
    data.AchievementList.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        AchievementInfromation mission;
        std::string problem;
        if (!ReadAsset((*list)[i], mission, problem))
            AddError(error, "AchievementList[" + std::to_string(i) + "]: " + problem);
        // Compares with every earlier entry, so a key listed three times is reported three times:
        // once at the second entry, twice at the third.
        for (const AchievementInfromation& earlier : data.AchievementList)
            if (earlier.Key == mission.Key) AddError(error, "key '" + mission.Key + "' is listed twice");
        // A faulty mission is added too, so later entries are still checked against its key; the
        // false result keeps the list from use.
        data.AchievementList.push_back(std::move(mission));
    }
    return error.empty();
}

std::shared_ptr<const AchievementData> AchievementData::Shared(std::string_view path) {
    // Taken from its folder's records, which the game scene's load reads ahead.
    return TakeDesignerRecord<AchievementData>(eng::Resources::Store(), path, "; the game runs without missions");
}

AchievementData AchievementData::Load(std::string_view path) {
    const std::shared_ptr<const AchievementData> data = Shared(path);
    return data ? *data : AchievementData{};
}

}  // namespace game
